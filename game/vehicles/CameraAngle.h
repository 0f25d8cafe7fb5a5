#pragma once

// The driving camera's two views.
enum class CameraAngle { Far = 0, FirstPerson = 1 };
