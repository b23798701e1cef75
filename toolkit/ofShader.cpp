/*
 * Turns shader files or source strings into linked programs, with two caches in between. Files are
 * read with their includes expanded and kept until a stamp on disk differs; defines are then
 * inserted and the final text looks up a program for the current context. Only a miss there
 * compiles, and failures are remembered like successes. An ofShader holds just the program's name
 * and its uniform locations, so unloading one doesn't disturb others. Loading needs a current
 * context, and uniforms are set between begin and end.
 */
#include "ofShader.h"

#include "ofFileUtils.h"
#include "ofGraphics.h"
#include "ofLog.h"
#include "ofUtils.h"

#include <cstdint>
#include <filesystem>
#include <glm/gtc/type_ptr.hpp>
#include <iterator>
#include <regex>
#include <sstream>
#include <tuple>
#include <vector>
#include <sys/stat.h>

namespace {
// Returns the shader's name, or 0 with the driver's log in error; the failed shader object is
// deleted here, so the caller has nothing to free.
GLuint compileStage(GLenum stage, const std::string &source, const std::string &name, std::string &error) {
  GLuint shader = glCreateShader(stage);
  const char *text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one byte is allocated, so log.data() is a terminated string even when the driver
  // reports no log.
  std::vector<char> log(size_t(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
  error = "couldn't compile " + name + ": " + log.data();
  glDeleteShader(shader);
  return 0;
}

// A file as it was read: another modification time or size on disk means it changed.
struct FileStamp {
  std::string path;
  int64_t modified = 0, size = 0;
  bool operator==(const FileStamp &other) const {
    return path == other.path && modified == other.modified && size == other.size;
  }
};

bool stampOf(const std::string &path, FileStamp &stamp) {
  struct stat status;
  // Directories and other things that aren't regular files count as missing.
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  // Seconds and nanoseconds are joined in one number, 2.5 s becoming 2500000000, so two saves
  // within one second can still differ.
  stamp = {path, int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec, int64_t(status.st_size)};
  return true;
}

bool readSource(const std::string &path, std::string &source, std::vector<FileStamp> &read) {
  // The stamp is taken before the text is read. A save that lands in between leaves the older
  // stamp on record, so the next check sees a change and reads again.
  FileStamp stamp;
  if (!stampOf(path, stamp)) return false;
  source = ofBufferFromFile(path).getText();
  read.push_back(std::move(stamp));
  return true;
}

// Each line `#pragma include "name"` replaced by the text of that file, named relative to the
// including one (includes may include others, a few deep). False with the error set when a file
// can't be read.
bool expandIncludes(std::string &source, const std::string &path, std::string &error, std::vector<FileStamp> &read,
                    int depth = 0) {
  if (source.find("#pragma") == std::string::npos) return true;
  static const std::regex include(R"re(\s*#pragma\s+include\s+"([^"]+)"\s*)re");
  std::istringstream lines(source);
  std::string expanded, line;
  std::smatch match;
  while (std::getline(lines, line)) {
    // The whole line has to match, so an include that is commented out stays plain text. The
    // trailing \s* also accepts the carriage return of a file with Windows line ends.
    if (!std::regex_match(line, match, include)) {
      expanded += line + "\n";
      continue;
    }
    std::string name = (std::filesystem::path(path).parent_path() / match[1].str()).string();
    std::string text;
    // Stops files that include each other from recursing forever. The top file is depth 0, so a
    // chain of eight nested includes passes and a ninth fails.
    if (depth >= 8) {
      error = "includes nest too deep at " + name + " in " + path;
      return false;
    }
    if (!readSource(name, text, read)) {
      error = "couldn't read " + name + ", included by " + path;
      return false;
    }
    // Nested names resolve against the included file's own folder, hence name is passed rather
    // than path. All levels append to the same stamp list, so a change in a deep include is
    // noticed as well.
    if (!expandIncludes(text, name, error, read, depth + 1)) return false;
    expanded += text;
    if (!text.empty() && text.back() != '\n') expanded += "\n";
  }
  source = expanded;
  return true;
}

// The source with the defines after its #version line (which must stay first), or at its top.
std::string withDefines(const std::string &source, const std::vector<std::string> &defines) {
  if (defines.empty()) return source;
  std::string lines;
  for (auto &name : defines) lines += "#define " + name + "\n";
  size_t at = 0;
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test. For "#version 150\n..." the newline is at 12 and the defines go in at 13.
  if (source.rfind("#version", 0) == 0) {
    at = source.find('\n');
    at = at == std::string::npos ? source.size() : at + 1;
  }
  std::string result = source.substr(0, at);
  // A source that is nothing but an unfinished #version line needs a newline before the first
  // define.
  if (at == source.size() && !result.empty() && result.back() != '\n') result += '\n';
  return result + lines + source.substr(at);
}

// A program file with its includes in place, as last read. Every effect of every node loads
// the same few files: while none of them changed on disk, a load costs one status call per file
// instead of reading and expanding them again.
struct ExpandedSource {
  // Holds the file itself first, then its includes in the order they were read.
  std::vector<FileStamp> files;
  std::string text;
};

bool unchanged(const std::vector<FileStamp> &files) {
  FileStamp now;
  // A file that has disappeared counts as changed, which sends the caller on to a real read and
  // its error message.
  for (auto &file : files)
    if (!stampOf(file.path, now) || !(now == file)) return false;
  return true;
}

// False with the error set when the file or one it includes can't be read.
bool readExpanded(const std::string &path, std::string &text, std::string &error) {
  static std::map<std::string, ExpandedSource> cache;
  auto cached = cache.find(path);
  // The stamps of the includes are compared too, so editing a shared include refreshes each
  // program file that uses it.
  if (cached != cache.end() && unchanged(cached->second.files)) {
    text = cached->second.text;
    return true;
  }
  ExpandedSource source;
  if (!readSource(path, source.text, source.files)) {
    error = "couldn't read " + path;
    return false;
  }
  if (!expandIncludes(source.text, path, error, source.files)) return false;
  text = source.text;
  // Reached only after a complete expansion. A failed read stores nothing, so a later load tries
  // the disk again.
  cache[path] = std::move(source);
  return true;
}

bool hasContext() { return glfwGetCurrentContext() != nullptr; }

// One build of a pair of sources in one context: the linked program, or the error it gave.
struct BuiltProgram {
  // 0 marks a failed build, and error then says why.
  GLuint program = 0;
  std::string error;
};

struct ProgramKey {
  GLFWwindow *context;
  std::string vertexSource, fragmentSource;
  // Compares the full texts rather than a hash, so different sources can't be taken for each
  // other.
  bool operator<(const ProgramKey &other) const {
    return std::tie(context, vertexSource, fragmentSource) <
           std::tie(other.context, other.vertexSource, other.fragmentSource);
  }
};

// Kept for the whole process: programs are never deleted, so every ofShader that loaded one
// can go on using it. Keyed by context as well, so a context that does not share with the
// one that built a program never receives its name.
std::map<ProgramKey, BuiltProgram> &programCache() {
  static std::map<ProgramKey, BuiltProgram> cache;
  return cache;
}

// Raised before each compile, whether or not it succeeds.
int compiledCount = 0;
} // namespace

int ofShader::programsCompiled() { return compiledCount; }

void ofShaderInternal::contextDestroyed(GLFWwindow *context) {
  // A later window may be given the same address as this one; entries left behind would then match
  // its key and hand it program names from the old context. The programs themselves aren't deleted
  // here.
  auto &cache = programCache();
  for (auto entry = cache.begin(); entry != cache.end();)
    entry = entry->first.context == context ? cache.erase(entry) : std::next(entry);
}

const std::string &ofGetStandardVertexShaderSource() {
  // The text starts directly with #version, which withDefines relies on, and its attribute names
  // are the ones compile binds to locations 0 and 1.
  static const std::string source = R"(#version 150
uniform mat4 modelViewProjectionMatrix;
in vec4 position;
in vec2 texcoord;
out vec2 texCoord;
void main() {
  texCoord = texcoord;
  gl_Position = modelViewProjectionMatrix * position;
}
)";
  return source;
}

ofShader::~ofShader() { unload(); }

void ofShader::unload() {
  // The program stays in the cache for the next user.
  program = 0;
  // Locations belong to one program; the next one loaded may number its uniforms differently.
  uniformLocations.clear();
}

bool ofShader::load(const std::string &basePath) { return loadWithDefines(basePath, {}); }

bool ofShader::loadWithDefines(const std::string &basePath, const std::vector<std::string> &defines) {
  std::string vertPath = ofToDataPath(basePath + ".vert", true);
  std::string fragPath = ofToDataPath(basePath + ".frag", true);
  // Without a vertex program of its own, the standard one.
  FileStamp vertex;
  // Only the answer whether the file exists is used here; the stamp is discarded. An empty path
  // tells loadFiles to keep the standard program.
  return loadFiles(stampOf(vertPath, vertex) ? vertPath : "", fragPath, defines);
}

bool ofShader::load(const std::string &vertPath, const std::string &fragPath) { return loadFiles(vertPath, fragPath, {}); }

bool ofShader::loadFiles(const std::string &vertPath, const std::string &fragPath, const std::vector<std::string> &defines) {
  // The standard source is the starting value and is overwritten only when a vertex path was
  // given.
  std::string vertSource = ofGetStandardVertexShaderSource(), fragSource;
  std::string vertName = vertPath.empty() ? "standard vertex program" : ofToDataPath(vertPath, true);
  std::string fragName = ofToDataPath(fragPath, true);
  // Set before anything is read, so after a failed load it still tells which file was tried.
  fragmentPath = fragName;
  std::string error;
  if (!readExpanded(fragName, fragSource, error) || (!vertPath.empty() && !readExpanded(vertName, vertSource, error)))
    return fail(error);
  return build(withDefines(vertSource, defines), withDefines(fragSource, defines), vertName, fragName);
}

bool ofShader::setupShaderFromSource(const std::string &vertexSource, const std::string &fragmentSource) {
  fragmentPath.clear();
  return build(vertexSource, fragmentSource, "vertex source", "fragment source");
}

bool ofShader::fail(const std::string &error) {
  // A failed load also drops the program held before, so isLoaded turns false and begin does
  // nothing.
  unload();
  lastError = error;
  ofLogError("ofShader") << error;
  return false;
}

bool ofShader::build(const std::string &vertSource, const std::string &fragSource, const std::string &vertName,
                     const std::string &fragName) {
  unload();
  if (!hasContext()) return fail("no OpenGL context to build " + fragName);
  // The key is the final text, with includes and defines in place. An edited file or another set
  // of defines therefore leads to a new build, while two paths with identical text share one
  // program.
  ProgramKey key{glfwGetCurrentContext(), vertSource, fragSource};
  auto cached = programCache().find(key);
  if (cached == programCache().end()) {
    compiledCount++;
    BuiltProgram built;
    built.program = compile(vertSource, fragSource, vertName, fragName, built.error);
    // Failures are stored as well: loading the same broken source again logs the stored error
    // without compiling, until the text changes.
    cached = programCache().emplace(std::move(key), std::move(built)).first;
  }
  if (!cached->second.program) return fail(cached->second.error);
  program = cached->second.program;
  lastError.clear();
  return true;
}

GLuint ofShader::compile(const std::string &vertSource, const std::string &fragSource, const std::string &vertName,
                         const std::string &fragName, std::string &error) {
  GLuint vs = compileStage(GL_VERTEX_SHADER, vertSource, vertName, error);
  if (!vs) return 0;
  GLuint fs = compileStage(GL_FRAGMENT_SHADER, fragSource, fragName, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint linked = glCreateProgram();
  glAttachShader(linked, vs);
  glAttachShader(linked, fs);
  // Attribute locations take effect at link time, so they have to be bound before glLinkProgram.
  glBindAttribLocation(linked, 0, "position");
  glBindAttribLocation(linked, 1, "texcoord");
  glLinkProgram(linked);
  // A shader that is still attached is only marked for deletion. Detaching first lets both be
  // freed now, as the linked program no longer needs them.
  glDetachShader(linked, vs);
  glDetachShader(linked, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(linked, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(linked, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(size_t(std::max(length, 1)), '\0');
    glGetProgramInfoLog(linked, GLsizei(log.size()), nullptr, log.data());
    glDeleteProgram(linked);
    error = "couldn't link " + fragName + ": " + log.data();
    return 0;
  }
  return linked;
}

void ofShader::begin() const {
  // Without a program the current binding is left as it was.
  if (!program) return;
  glUseProgram(program);
  // Records the program with the toolkit's drawing code, besides binding it in OpenGL.
  ofGraphicsInternal::setUserProgram(program);
}

void ofShader::end() const {
  // The record is cleared only if it still names this program, so ending one shader doesn't erase
  // another's entry. The OpenGL binding is reset either way.
  if (ofGraphicsInternal::getUserProgram() == program) ofGraphicsInternal::setUserProgram(0);
  glUseProgram(0);
}

GLint ofShader::getUniformLocation(const std::string &name) const {
  if (!program) return -1;
  auto found = uniformLocations.find(name);
  if (found != uniformLocations.end()) return found->second;
  GLint location = glGetUniformLocation(program, name.c_str());
  // A result of -1 is kept too, so a uniform the compiler removed costs one driver query per load
  // and not one per draw.
  uniformLocations.emplace(name, location);
  return location;
}

void ofShader::setUniformTexture(const std::string &name, const ofTexture &texture, int unit) const {
  GLint location = getUniformLocation(name);
  // A sampler the program doesn't use leaves the texture unit untouched.
  if (location < 0) return;
  texture.bind(unit);
  // A sampler takes the number of the texture unit, not the texture's name.
  glUniform1i(location, unit);
}

void ofShader::setUniform1i(const std::string &name, int v) const {
  // Location 0 is valid; only negative values mean that the uniform is absent.
  if (GLint location = getUniformLocation(name); location >= 0) glUniform1i(location, v);
}

void ofShader::setUniform1f(const std::string &name, float v) const {
  if (GLint location = getUniformLocation(name); location >= 0) glUniform1f(location, v);
}

void ofShader::setUniform2f(const std::string &name, float x, float y) const {
  if (GLint location = getUniformLocation(name); location >= 0) glUniform2f(location, x, y);
}

void ofShader::setUniform3f(const std::string &name, float x, float y, float z) const {
  if (GLint location = getUniformLocation(name); location >= 0) glUniform3f(location, x, y, z);
}

void ofShader::setUniform4f(const std::string &name, float x, float y, float z, float w) const {
  if (GLint location = getUniformLocation(name); location >= 0) glUniform4f(location, x, y, z, w);
}

void ofShader::setUniform1fv(const std::string &name, const float *values, int count) const {
  // The count is in array elements, and a null or empty array leaves the uniform as it was.
  if (GLint location = getUniformLocation(name); location >= 0 && values && count > 0) glUniform1fv(location, count, values);
}

void ofShader::setUniform2iv(const std::string &name, const int *values, int count) const {
  if (GLint location = getUniformLocation(name); location >= 0 && values && count > 0) glUniform2iv(location, count, values);
}

void ofShader::setUniformMatrix4f(const std::string &name, const glm::mat4 &m) const {
  // GLM stores matrices by column as OpenGL expects, so no transpose is asked for.
  if (GLint location = getUniformLocation(name); location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}
