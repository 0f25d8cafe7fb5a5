#pragma once

#include <glm/vec3.hpp>

// A person in the street as the director's alarms and blasts reach him: scared off by a shot
// or a throw near him, hurt and thrown by an explosion. The pedestrian is it, found on the
// body that was reached, so the director never reaches up to the people.
class Bystander {
 public:
  // True only for someone at full health who was already running at his run speed.
  virtual bool GetScared() = 0;
  virtual void TakeDamage(int points, glm::vec3 force, bool headshot) = 0;

 protected:
  ~Bystander() = default;
};
