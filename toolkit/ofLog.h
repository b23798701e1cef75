/*
 * Gathers the streamed parts of a message in a string stream and leaves the printing to the
 * destructor, so a temporary logger prints at the end of its statement. The derived classes only
 * fix the level.
 */
#pragma once
#include <sstream>
#include <string>

// The order is the severity: messages below the level set are dropped, so OF_LOG_SILENT, the
// highest value, mutes them all.
enum ofLogLevel { OF_LOG_VERBOSE, OF_LOG_NOTICE, OF_LOG_WARNING, OF_LOG_ERROR, OF_LOG_FATAL_ERROR, OF_LOG_SILENT };

void ofSetLogLevel(ofLogLevel level);
ofLogLevel ofGetLogLevel();

// Stream-style logger: ofLogNotice("Module") << "text"; writes one line when it goes out of scope.
class ofLog {
public:
  ofLog(ofLogLevel level, const std::string &module = "");
  ~ofLog();
  ofLog(const ofLog &) = delete;
  ofLog &operator=(const ofLog &) = delete;

  template <typename T> ofLog &operator<<(const T &value) {
    message << value;
    return *this;
  }

private:
  ofLogLevel level;
  std::string module;
  std::ostringstream message;
};

class ofLogVerbose : public ofLog { public: explicit ofLogVerbose(const std::string &module = "") : ofLog(OF_LOG_VERBOSE, module) {} };
class ofLogNotice : public ofLog { public: explicit ofLogNotice(const std::string &module = "") : ofLog(OF_LOG_NOTICE, module) {} };
class ofLogWarning : public ofLog { public: explicit ofLogWarning(const std::string &module = "") : ofLog(OF_LOG_WARNING, module) {} };
class ofLogError : public ofLog { public: explicit ofLogError(const std::string &module = "") : ofLog(OF_LOG_ERROR, module) {} };
