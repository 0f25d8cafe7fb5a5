/*
 * Decodes a save file's bytes into one SaveRecord, or into an error text. The header comes first,
 * then tagged records up to the end mark: libraries, arrays and a single object. The object fills
 * root_ as it is read, but a member may name an array by id instead of holding it, so those are
 * noted in references_ and filled by resolve() once the records are in. A failing step stores its
 * reason in problem_ and returns false, which stops the steps after it.
 */
#include "engine/save/RecordReader.h"

#include <cstdint>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "engine/save/ByteCursor.h"
#include "engine/save/RecordTags.h"

namespace gx::save {

namespace {

// An array record waiting for members to refer to it; booleans are held as 0 or 1.
struct Array {
  Primitive type = Primitive::Int32;
  std::vector<int32_t> values;
};

// Holds the state of one decoding. It serves a single run(), which moves the finished record out
// and leaves the cursor spent.
class Decoder {
 public:
  explicit Decoder(std::string_view bytes) : in_(bytes) {}

  std::optional<SaveRecord> run(std::string& error) {
    // The order matters: records() compares the object's id with the one header() read, and
    // resolve() needs the arrays records() gathered.
    if (!header() || !records() || !resolve()) {
      error = problem_;
      return std::nullopt;
    }
    return std::move(root_);
  }

 private:
  bool fail(std::string why) {
    problem_ = std::move(why);
    return false;
  }
  // Passes on the cursor's reason, so it belongs directly after a failed read.
  bool short_() { return fail(in_.problem()); }

  bool header() {
    uint8_t tag = 0;
    int32_t headerId = 0, major = 0, minor = 0;
    if (!in_.byte(tag)) return short_();
    if (tag != tag::kHeader) return fail(fmt::format("not a save file: it starts with byte 0x{:02X}", tag));
    if (!in_.int32(rootId_) || !in_.int32(headerId) || !in_.int32(major) || !in_.int32(minor)) return short_();
    if (major != 1 || minor != 0) return fail(fmt::format("format version {}.{}, not 1.0", major, minor));
    return true;
  }

  bool records() {
    for (;;) {
      // Taken before the tag is read, so the error below points at the record's first byte.
      const size_t at = in_.offset();
      uint8_t tag = 0;
      if (!in_.byte(tag)) return short_();
      switch (tag) {
        case tag::kLibrary:
          if (!library()) return false;
          break;
        case tag::kClassWithMembersAndTypes:
          if (!object()) return false;
          break;
        case tag::kArraySinglePrimitive:
          if (!array(nullptr)) return false;
          break;
        case tag::kMessageEnd:
          // The end mark has to be the last byte; anything behind it rejects the file.
          if (in_.left() > 0) return fail(fmt::format("{} bytes after the end mark", in_.left()));
          if (!haveRoot_) return fail("the file holds no object");
          return true;
        default:
          return fail(fmt::format("record 0x{:02X} at byte {} is not one a save file holds", tag, at));
      }
    }
  }

  bool library() {
    int32_t id = 0;
    std::string name;
    if (!in_.int32(id) || !in_.text(name)) return short_();
    // emplace keeps the first entry and reports a repeated id, which is refused rather than
    // overwritten.
    if (!libraries_.emplace(id, std::move(name)).second) return fail(fmt::format("library {} given twice", id));
    return true;
  }

  bool object() {
    if (haveRoot_) return fail("a second object; a save file holds one");
    haveRoot_ = true;
    int32_t id = 0, count = 0, libraryId = 0;
    if (!in_.int32(id) || !in_.text(root_.className) || !in_.int32(count)) return short_();
    if (id != rootId_) return fail(fmt::format("the object is {} but the header names {} as the root", id, rootId_));
    // Each member takes at least a name length, a kind and a type byte.
    if (count < 0 || static_cast<size_t>(count) > in_.left() / 3)
      return fail(fmt::format("{} members with {} bytes left", count, in_.left()));
    // The check above bounds this allocation by the file's size: with 30 bytes left, at most 10
    // members get here.
    root_.members.resize(static_cast<size_t>(count));
    // The members are stored by column, not one after another: all names, then all kinds, then all
    // types. Hence the separate loops, whose order must stay.
    for (SaveMember& m : root_.members)
      if (!in_.text(m.name)) return short_();
    for (SaveMember& m : root_.members) {
      uint8_t kind = 0;
      if (!in_.byte(kind)) return short_();
      if (kind != tag::kKindPrimitive && kind != tag::kKindPrimitiveArray)
        return fail(fmt::format("member {} is of kind {}, which save files do not hold", m.name, kind));
      m.array = kind == tag::kKindPrimitiveArray;
    }
    // For an array member this is the type of its elements, checked later against the array it
    // gets.
    for (SaveMember& m : root_.members)
      if (!primitive(m.type, m.name)) return false;
    if (!in_.int32(libraryId)) return short_();
    // Only libraries already read are known here, so the library record must come before the
    // object.
    const auto library = libraries_.find(libraryId);
    if (library == libraries_.end()) return fail(fmt::format("the object's library {} is not given before it", libraryId));
    root_.libraryName = library->second;
    // Values follow in member order and carry no names; the types read above tell how many bytes
    // each one takes.
    for (size_t i = 0; i < root_.members.size(); ++i)
      if (!value(i)) return false;
    return true;
  }

  bool primitive(Primitive& type, const std::string& member) {
    uint8_t t = 0;
    if (!in_.byte(t)) return short_();
    if (t != static_cast<uint8_t>(Primitive::Boolean) && t != static_cast<uint8_t>(Primitive::Int32))
      return fail(fmt::format("member {} has element type {}, which save files do not hold", member, t));
    type = static_cast<Primitive>(t);
    return true;
  }

  // A plain value stands bare, with no tag before it. An array member starts with a tag that says
  // whether it is null, a reference or an array written in place.
  bool value(size_t index) {
    SaveMember& m = root_.members[index];
    if (!m.array) {
      m.values.resize(1);
      return element(m.type, m.values[0]);
    }
    uint8_t tag = 0;
    if (!in_.byte(tag)) return short_();
    if (tag == tag::kObjectNull) {
      m.null = true;
      return true;
    }
    if (tag == tag::kMemberReference) {
      int32_t id = 0;
      if (!in_.int32(id)) return short_();
      // The array may come later in the file, so only the member's index and the array's id are
      // kept for now.
      references_.push_back({index, id});
      return true;
    }
    if (tag == tag::kArraySinglePrimitive) return array(&m);
    return fail(fmt::format("member {} holds record 0x{:02X} where an array belongs", m.name, tag));
  }

  bool element(Primitive type, int32_t& out) {
    if (type == Primitive::Int32) return in_.int32(out) || short_();
    uint8_t b = 0;
    if (!in_.byte(b)) return short_();
    // Any nonzero byte counts as true and is stored as 1.
    out = b != 0 ? 1 : 0;
    return true;
  }

  // An array record; inline (into) fills the member it stands in, otherwise it waits for a
  // reference.
  bool array(SaveMember* into) {
    int32_t id = 0, length = 0;
    if (!in_.int32(id) || !in_.int32(length)) return short_();
    Array a;
    if (!primitive(a.type, fmt::format("array {}", id))) return false;
    const size_t size = a.type == Primitive::Int32 ? 4 : 1;
    // Dividing what is left avoids a product that could overflow: 40 bytes allow 10 integers or 40
    // booleans.
    if (length < 0 || static_cast<size_t>(length) > in_.left() / size)
      return fail(fmt::format("array {} of {} entries with {} bytes left", id, length, in_.left()));
    a.values.resize(static_cast<size_t>(length));
    for (int32_t& v : a.values)
      if (!element(a.type, v)) return false;
    if (into) {
      // An array written in place is checked here; one that is referred to gets the same check in
      // resolve().
      if (a.type != into->type) return fail(fmt::format("member {} holds an array of another type", into->name));
      into->values = std::move(a.values);
      return true;
    }
    if (!arrays_.emplace(id, std::move(a)).second) return fail(fmt::format("array {} given twice", id));
    return true;
  }

  // Runs after the end mark, when an array is known wherever it stood in the file.
  bool resolve() {
    for (const auto& [index, id] : references_) {
      SaveMember& m = root_.members[index];
      const auto found = arrays_.find(id);
      if (found == arrays_.end()) return fail(fmt::format("member {} refers to array {}, which is missing", m.name, id));
      if (found->second.type != m.type) return fail(fmt::format("member {} refers to an array of another type", m.name));
      // Copied, not moved, because several members may refer to the same array.
      m.values = found->second.values;
    }
    return true;
  }

  ByteCursor in_;
  std::string problem_;
  int32_t rootId_ = 0;
  bool haveRoot_ = false;
  SaveRecord root_;
  std::map<int32_t, std::string> libraries_;
  std::map<int32_t, Array> arrays_;
  // Member index and array id, in the order the members were read.
  std::vector<std::pair<size_t, int32_t>> references_;
};

}  // namespace

// The error text is written only on failure; on success the caller's string stays as it was.
std::optional<SaveRecord> RecordReader::decode(std::string_view bytes, std::string& error) {
  return Decoder(bytes).run(error);
}

}  // namespace gx::save
