#include "platform/core/content_json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

namespace ashblade {

using Json = nlohmann::json;

namespace {

// Checks the text event by event before it becomes a tree: the parser keeps its own stack, so
// nothing here recurses, however deep the text is. Keeps the path to the current value for the
// message.
class LimitChecker : public nlohmann::json_sax<Json> {
 public:
  std::string fault;  // empty while all is well
  std::string where;  // path of the faulty value

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t v, const string_t& text) override {
    if (!value()) return false;
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return fail("the number " + text.substr(0, 40) + " is too large");
    return true;
  }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(true); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    if (!frames_.empty()) frames_.back().key = k;
    return true;
  }
  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) override {
    // The fault is in the next element of a list, which has not been counted yet.
    value();
    // Number overflow (406): the text is JSON, but the number fits nothing.
    if (e.id == 406) return fail("the number " + token.substr(0, 40) + " is out of range");
    // nlohmann's text, "[json.exception.parse_error.101] parse error at line 3, column 7: ...",
    // names the line and column, which say more than the path.
    std::string text = e.what();
    if (const auto close = text.find("] "); text.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      text.erase(0, close + 2);
    fault = "not valid JSON: " + text;
    return false;
  }

 private:
  struct Frame {
    bool object;
    long index = -1;
    std::string key;
  };

  // Every value, scalar or not, first counts as the next element of a list it is in.
  bool value() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    return true;
  }
  bool open(bool object) {
    value();
    if (static_cast<int>(frames_.size()) >= kMaxContentDepth)
      return fail("objects and lists nest deeper than " + std::to_string(kMaxContentDepth) + " levels");
    frames_.push_back({object});
    return true;
  }
  bool close() {
    if (!frames_.empty()) frames_.pop_back();
    return true;
  }
  bool fail(std::string what) {
    fault = std::move(what);
    for (const Frame& f : frames_) {
      if (f.object) {
        if (!where.empty()) where += '.';
        where += f.key.size() > 40 ? f.key.substr(0, 37) + "..." : f.key;
      } else {
        where += "[" + std::to_string(f.index) + "]";
      }
    }
    if (where.size() > 200) where = where.substr(0, 197) + "...";
    return false;
  }

  std::vector<Frame> frames_;
};

// Appends a short form of `j` to `out`, stopping once `out` reaches `limit`.
void describeInto(const Json& j, std::string& out, std::size_t limit, int depth) {
  if (out.size() >= limit) return;
  if (j.is_object()) {
    if (depth > 8 || j.empty()) {
      out += j.empty() ? "{}" : "{...}";
      return;
    }
    out += '{';
    bool first = true;
    for (auto it = j.begin(); it != j.end() && out.size() < limit; ++it) {
      if (!first) out += ", ";
      first = false;
      out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ": ";
      describeInto(it.value(), out, limit, depth + 1);
    }
    out += '}';
  } else if (j.is_array()) {
    if (depth > 8 || j.empty()) {
      out += j.empty() ? "[]" : "[...]";
      return;
    }
    out += '[';
    bool first = true;
    for (auto it = j.begin(); it != j.end() && out.size() < limit; ++it) {
      if (!first) out += ", ";
      first = false;
      describeInto(*it, out, limit, depth + 1);
    }
    out += ']';
  } else if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    out += Json(s.substr(0, limit)).dump(-1, ' ', false, Json::error_handler_t::replace);
  } else {
    out += j.dump();
  }
}

}  // namespace

std::optional<std::string> readContentFile(const std::filesystem::path& path, const std::string& shownName,
                                           std::string& error, std::size_t maxBytes) {
  // Not blocking: a content path naming a pipe or a device must fail, not wait.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = shownName + ": cannot read the file: " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = shownName + ": cannot read the file: not a regular file";
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = shownName + ": cannot read the file: " + std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      error = shownName + ": the file is larger than " + std::to_string(maxBytes) + " bytes";
      ::close(fd);
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

std::optional<Json> parseContentJson(std::string_view text, const std::string& shownName, std::string& error) {
  LimitChecker checker;
  bool ok = false;
  try {
    ok = Json::sax_parse(text, &checker);
  } catch (const std::exception& e) {
    checker.fault = std::string("cannot be read: ") + e.what();
  }
  if (!ok || !checker.fault.empty()) {
    error = shownName + ": " + (checker.where.empty() ? "" : "at " + checker.where + ": ") +
            (checker.fault.empty() ? "not valid JSON" : checker.fault);
    return std::nullopt;
  }
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = shownName + ": not valid JSON";
    return std::nullopt;
  }
  return doc;
}

std::optional<Json> loadContentJson(const std::filesystem::path& path, const std::string& shownName, std::string& error) {
  auto text = readContentFile(path, shownName, error);
  if (!text) return std::nullopt;
  return parseContentJson(*text, shownName, error);
}

std::string describeJson(const Json& value, std::size_t maxChars) {
  std::string out;
  describeInto(value, out, maxChars + 1, 0);
  if (out.size() > maxChars) out = out.substr(0, maxChars > 3 ? maxChars - 3 : 0) + "...";
  return out;
}

}  // namespace ashblade
