/*
 * Exercises a library service against a local HTTPS server: shader credits, feedback and share
 * forms, and downloads with ranges, pauses, redirects and failures. A test registers its handlers,
 * calls start() and then calls the service. Handlers run on server threads, so state that changes
 * while requests are served is atomic or behind a mutex. Completion callbacks wait for the main
 * thread, so tests pump them with runUntil or runMainThreadTasks. The download fixture picks its
 * reply by flags and can hold bytes back behind a valve, which lets a test act in the middle of a
 * transfer; OutputHooks does the same at a log line.
 */
#include "core/ConfigService.h"
#include "app/MainApp.h"
#include "online/LibraryService.h"
#include "online/ShaderTypeForName.h"
#include "support/OnlineServiceTest.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <mutex>
#include <optional>
#include <streambuf>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Byte i is the low eight bits of i * 131 + i / 7, so byte 7 is 918 & 0xff = 150. The i / 7 term
// keeps the pattern from repeating every 256 bytes: byte 0 is 0 but byte 256 is 36. A piece
// written at a wrong offset therefore shows up in a comparison.
std::string patternBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; i++) bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
  return bytes;
}

// A file that cannot be opened reads as an empty string, so a missing download fails the content
// comparison instead of throwing.
std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The stream closes on return, so the bytes are in the file before a
// download looks at its size.
void writeFile(const std::string &path, const std::string &bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Passes standard output on, and runs an action on the thread that writes a text holding the
// action's text before that write returns: the test acts at that point of the writer's work.
class OutputHooks : public std::streambuf {
public:
  explicit OutputHooks(std::vector<std::pair<std::string, std::function<void()>>> hooks)
      : hooks(std::move(hooks)), previous(std::cout.rdbuf(this)) {}
  // Gives std::cout its former buffer back, as it must not keep pointing at a destroyed one.
  // Whatever the actions refer to has to outlive this object.
  ~OutputHooks() override { std::cout.rdbuf(previous); }

protected:
  // Forwards the text first and runs the actions after the lock is released, since an action may
  // block for long while other threads still have to print. The search sees one write at a time,
  // so a text split over two writes does not match.
  std::streamsize xsputn(const char *data, std::streamsize length) override {
    std::streamsize written = 0;
    {
      std::lock_guard<std::mutex> lock(mutex);
      written = previous->sputn(data, length);
    }
    std::string_view text(data, static_cast<size_t>(length));
    for (const auto &[hooked, action] : hooks)
      if (text.find(hooked) != std::string_view::npos) action();
    return written;
  }
  // No put area is set up, so single characters, such as the newline of std::endl, arrive here.
  // They are passed on without looking for hooks. For eof there is nothing to write, and not_eof
  // reports success.
  int overflow(int c) override {
    std::lock_guard<std::mutex> lock(mutex);
    return c == traits_type::eof() ? traits_type::not_eof(c) : previous->sputc(traits_type::to_char_type(c));
  }
  int sync() override {
    std::lock_guard<std::mutex> lock(mutex);
    return previous->pubsync();
  }

private:
  // Const, so writing threads can walk the list without the mutex, which covers just the calls
  // into the previous buffer.
  const std::vector<std::pair<std::string, std::function<void()>>> hooks;
  std::streambuf *previous;
  std::mutex mutex;
};
} // namespace

// Adds the videos folder and a log of Range headers to the base fixture. Server threads append to
// the log while the test thread reads it, so both sides go through requestsMutex.
class LibraryServiceTest : public OnlineServiceTest {
protected:
  void SetUp() override {
    videos = ConfigService::getService()->videosFolder();
    fs::create_directories(videos);
  }

  // Each call makes a new item with the same id, so two clips of the same filename share one local
  // path and one partial file. A test that wants a clean start with a second clip has to remove
  // those files itself.
  std::shared_ptr<LibraryFile> clip(const std::string &filename = "clip.mov") {
    return std::make_shared<LibraryFile>("clip-1", "Clip", filename, server.baseUrl() + "/media/clip.mov",
                                         server.baseUrl() + "/thumbs/clip.png", "clip.png", "Nature");
  }

  // The Range headers the media handler received, in order.
  std::vector<std::string> ranges() {
    // Returns a copy taken under the lock, so a test can compare it while further requests arrive.
    std::lock_guard<std::mutex> lock(requestsMutex);
    return rangeHeaders;
  }
  // A request without a Range header is recorded as an empty string. The list's size is thus the
  // number of requests, and "" marks one that asked for the whole file.
  void recordRange(const httplib::Request &req) {
    std::lock_guard<std::mutex> lock(requestsMutex);
    rangeHeaders.push_back(req.get_header_value("Range"));
  }

  std::string videos;
  std::mutex requestsMutex;
  std::vector<std::string> rangeHeaders;
};

// The service is first told to trust a certificate the server does not use, then the server's own.
// Address and handler stay the same, so the certificate alone decides between the two outcomes.
TEST_F(LibraryServiceTest, AServerWithAnUntrustedCertificateIsRefused) {
  server.server->Get("/api/credits", [](const httplib::Request &, httplib::Response &res) {
    res.set_content(R"([{"name": "Windows", "credit": "Ann", "description": ""}])", "application/json");
  });
  start();
  TempFolder otherFolder;
  TestCertificate other(otherFolder.path(), "stranger");
  service->setServer(server.baseUrl(), other.certPath);
  testing::internal::CaptureStdout();
  service->fetchCredits();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Failed to fetch shader credits - connection error: SSLServerVerification (10)"),
            std::string::npos)
      << out;
  // 159 is the type that "Windows" maps to; the refused fetch must leave no credit behind.
  EXPECT_FALSE(service->hasCreditForShaderType(159));

  service->setServer(server.baseUrl(), server.certPath());
  service->fetchCredits();
  EXPECT_TRUE(service->hasCreditForShaderType(159)) << "the same server is accepted once its certificate is trusted";
}

// Of the seven elements three count: "Mountains", the first "Windows" and "Blur". The second
// "Windows" is a duplicate, "windows" differs in case, and the "HSB" element has a number where
// the credit text belongs.
TEST_F(LibraryServiceTest, CreditsAreMappedByNameAndABadElementIsSkipped) {
  // Atomic because the handler reads it on a server thread while the test changes it between
  // fetches.
  std::atomic<int> status{200};
  server.server->Get("/api/credits", [&](const httplib::Request &, httplib::Response &res) {
    res.status = status;
    res.set_content(R"([
      {"name": "Mountains", "credit": "Ann", "description": "Peaks"},
      {"name": "AudioBall", "credit": "Bob", "description": ""},
      {"name": "Windows", "credit": "Cy", "description": ""},
      {"name": "Windows", "credit": "Dee", "description": ""},
      {"name": "windows", "credit": "Eve", "description": ""},
      {"name": "HSB", "credit": 7, "description": ""},
      {"name": "Blur", "credit": "Fay", "description": "Soft"}
    ])",
                    "application/json");
  });
  start();
  testing::internal::CaptureStdout();
  service->fetchCredits();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Successfully fetched 3 shader credits"), std::string::npos) << out;
  ASSERT_TRUE(service->creditForShaderType(20));
  EXPECT_EQ(service->creditForShaderType(20)->credit, "Ann") << "\"Mountains\" is 20, never 18";
  EXPECT_FALSE(service->hasCreditForShaderType(18));
  EXPECT_EQ(service->creditForShaderType(159)->credit, "Cy") << "the first credit of a name wins";
  EXPECT_TRUE(service->hasCreditForShaderType(shaderTypeForName("Blur")));
  EXPECT_EQ(service->creditForShaderType(1), nullptr) << "the malformed HSB element alone is dropped";

  // The body stays the same valid list, so the status alone makes this fetch fail.
  status = 500;
  testing::internal::CaptureStdout();
  service->fetchCredits();
  out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Failed to fetch shader credits. Status: 500"), std::string::npos) << out;
  EXPECT_TRUE(service->hasCreditForShaderType(20)) << "a failed reply keeps the credits";
}

// The handler keeps the latest form, and the status it answers with is changed from step to step
// to see how each one is reported.
TEST_F(LibraryServiceTest, FeedbackSendsExactlyTheGivenFormFieldsAndMapsTheOutcome) {
  std::atomic<int> status{201};
  std::mutex formMutex;
  std::map<std::string, httplib::MultipartFormData> form;
  std::string userAgent;
  server.server->Post("/api/feedback/new", [&](const httplib::Request &req, httplib::Response &res) {
    std::lock_guard<std::mutex> lock(formMutex);
    // Cleared for each request, so the size checks below count the fields of one form and not
    // those of an earlier one.
    form.clear();
    // Copied by field name into a map, where a name sent twice would leave one entry.
    for (auto &[name, part] : req.files) form[name] = part;
    userAgent = req.get_header_value("User-Agent");
    res.status = status;
  });
  start();

  struct Outcome {
    bool done = false, success = false;
    std::string message;
  };
  // Submits one form and waits for its callback. The outcome is held by a shared pointer that the
  // callback copies, so a callback running after the wait has given up still writes to live
  // memory.
  auto submit = [&](const std::string &screenshot, const std::string &author, const std::string &email) {
    auto outcome = std::make_shared<Outcome>();
    service->submitFeedback("", "{\"a\": 1}", screenshot, author, email, [outcome](bool ok, const std::string &m) {
      *outcome = {true, ok, m};
    });
    EXPECT_FALSE(outcome->done) << "the callback waits for the main thread";
    EXPECT_TRUE(runUntil([&] { return outcome->done; }));
    return *outcome;
  };

  // With screenshot, author and email empty, just the two parts "text" and "state" are sent.
  Outcome bare = submit("", "", "");
  EXPECT_TRUE(bare.success);
  EXPECT_EQ(bare.message, "");
  {
    std::lock_guard<std::mutex> lock(formMutex);
    ASSERT_EQ(form.size(), 2u);
    EXPECT_EQ(form["text"].content, "") << "an empty comment is still sent";
    EXPECT_EQ(form["text"].content_type, "text/plain");
    EXPECT_EQ(form["state"].content, "{\"a\": 1}");
    EXPECT_EQ(form["state"].content_type, "application/json");
    EXPECT_EQ(userAgent, "orvanta_downloader/1.0");
  }

  status = 200;
  // The length is given because the data holds a zero byte: built from the literal alone, the
  // string would stop after 4 bytes instead of 9. It also checks that binary data passes through
  // the form unharmed.
  Outcome full = submit(std::string("\x89PNG\0data", 9), "Ann", "ann@example.com");
  EXPECT_TRUE(full.success);
  {
    std::lock_guard<std::mutex> lock(formMutex);
    // Five parts: text, state, screenshot, author and email.
    ASSERT_EQ(form.size(), 5u);
    EXPECT_EQ(form["screenshot"].filename, "screenshot.png");
    EXPECT_EQ(form["screenshot"].content_type, "image/png");
    EXPECT_EQ(form["screenshot"].content, std::string("\x89PNG\0data", 9));
    EXPECT_EQ(form["author"].content, "Ann");
    EXPECT_EQ(form["email"].content, "ann@example.com");
  }

  // 201 and 200 counted as success above, but 202 does not, so success is not the whole 2xx range.
  status = 202;
  Outcome accepted = submit("", "", "");
  EXPECT_FALSE(accepted.success);
  EXPECT_EQ(accepted.message, "Server returned status 202");

  // Nothing listens on the port any more.
  server.server->stop();
  Outcome unreachable = submit("", "", "");
  EXPECT_FALSE(unreachable.success);
  EXPECT_EQ(unreachable.message, "Network error");

  // A plain http address is turned down with its own message, distinct from the network error
  // above. The callback still arrives by way of the main thread.
  service->setServer("http://example.com", "");
  Outcome invalid = submit("", "", "");
  EXPECT_FALSE(invalid.success);
  EXPECT_EQ(invalid.message, "Invalid API URL");
}

// Feedback and shares follow a moved endpoint on the service's host over https, as every other
// request does, and go nowhere else.
TEST_F(LibraryServiceTest, FormsFollowRedirectsOnlyOverHttpsOnTheServiceHost) {
  // A second HTTPS server with a handler for the same path. Were the form sent there, it would be
  // counted and answered with 201.
  TestHttpsServer other;
  std::atomic<int> otherRequests{0};
  other.server->Post("/api/feedback/moved", [&](const httplib::Request &, httplib::Response &res) {
    otherRequests++;
    res.status = 201;
  });
  other.start();

  // Guards the arrivals as well as target and redirectStatus, which the redirecting handler reads
  // on a server thread while the loop below sets them for each case.
  std::mutex arrivalsMutex;
  std::vector<std::string> arrivals;
  auto arrive = [&](const std::string &what) {
    std::lock_guard<std::mutex> lock(arrivalsMutex);
    arrivals.push_back(what);
  };
  std::string target;
  int redirectStatus = 307;
  server.server->Post("/api/feedback/new", [&](const httplib::Request &, httplib::Response &res) {
    std::lock_guard<std::mutex> lock(arrivalsMutex);
    res.set_redirect(target, redirectStatus);
  });
  // Records the text field and not just the visit, which shows that the form's body was sent again
  // to the new address.
  server.server->Post("/api/feedback/moved", [&](const httplib::Request &req, httplib::Response &res) {
    arrive("POST " + req.get_file_value("text").content);
    res.status = 201;
  });
  server.server->Get("/api/feedback/thanks", [&](const httplib::Request &, httplib::Response &res) {
    arrive("GET");
    res.status = 200;
  });
  server.server->Post("/api/strands/share", [&](const httplib::Request &, httplib::Response &res) {
    res.set_redirect("/api/strands/v2/share", 308);
  });
  server.server->Post("/api/strands/v2/share", [&](const httplib::Request &req, httplib::Response &res) {
    arrive("SHARE " + req.get_file_value("title").content);
    res.status = 201;
    res.set_content(R"({"url": "https://example.com/s/glow"})", "application/json");
  });
  start();

  struct Case {
    int status;
    std::string target;
    bool success;
    std::vector<std::string> arrivals;
  };
  // Uses the port of the service's own server but with http, so this case tests the scheme.
  std::string plain = "http://127.0.0.1:" + std::to_string(server.port) + "/api/feedback/moved";
  // After 307, 308 and 302 the form is posted again to the new address, while 303 turns the
  // request into a GET without the form. The last two targets, plain http and another server, are
  // refused: the callback reports failure and nothing arrives.
  std::vector<Case> cases = {
      {307, "/api/feedback/moved", true, {"POST hello"}},
      {308, server.baseUrl() + "/api/feedback/moved", true, {"POST hello"}},
      {302, "/api/feedback/moved", true, {"POST hello"}},
      {303, "/api/feedback/thanks", true, {"GET"}},
      {307, plain, false, {}},
      {307, other.baseUrl() + "/api/feedback/moved", false, {}},
  };
  for (const auto &c : cases) {
    {
      std::lock_guard<std::mutex> lock(arrivalsMutex);
      target = c.target;
      redirectStatus = c.status;
      arrivals.clear();
    }
    // Empty until the callback runs, which tells a callback that has not come yet from one that
    // reported failure.
    std::optional<bool> success;
    testing::internal::CaptureStdout();
    service->submitFeedback("hello", "{}", "", "", "", [&](bool ok, const std::string &) { success = ok; });
    EXPECT_TRUE(runUntil([&] { return success.has_value(); })) << c.status << " " << c.target;
    // Ends the capture and drops the text. GoogleTest allows one capture of standard output at a
    // time, so the next case could not begin its own otherwise.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(success, c.success) << c.status << " " << c.target;
    std::lock_guard<std::mutex> lock(arrivalsMutex);
    EXPECT_EQ(arrivals, c.arrivals) << c.status << " " << c.target;
  }
  EXPECT_EQ(otherRequests, 0) << "another host is never sent the form";

  std::optional<bool> shared;
  std::string url;
  // The share is redirected with 308 to a second path, and that path's reply carries the address
  // handed to the callback. An address here therefore means the redirect was followed.
  service->shareStrand("Glow", "", "{}", "", "", "", [&](bool ok, const std::string &address, const std::string &) {
    shared = ok;
    url = address;
  });
  EXPECT_TRUE(runUntil([&] { return shared.has_value(); }));
  EXPECT_EQ(shared, true);
  EXPECT_EQ(url, "https://example.com/s/glow");
}

// What is not posted is a task for the main thread. The form itself still reaches the server, so
// the wait is for one request received and no task left running.
TEST_F(LibraryServiceTest, FeedbackWithoutACallbackPostsNothing) {
  std::atomic<int> received{0};
  server.server->Post("/api/feedback/new", [&](const httplib::Request &, httplib::Response &) { received++; });
  start();
  service->submitFeedback("hi", "{}", "", "", "", nullptr);
  EXPECT_TRUE(runUntil([&] { return received == 1 && !service->hasRunningTasks(); }));
}

// --- Downloads ---

class LibraryDownloadTest : public LibraryServiceTest {
protected:
  // Serves 300 KiB, 307200 bytes, under the address that clip() uses. The handler is registered
  // here, before a test calls start(), and the flags can be switched later.
  void SetUp() override {
    LibraryServiceTest::SetUp();
    content = patternBytes(300 * 1024);
    // The flags are tested in a fixed order and the first that applies decides the reply. The
    // header is recorded before anything else, so requests that are held, refused or answered with
    // 404 are counted too.
    server.server->Get("/media/clip.mov", [this](const httplib::Request &req, httplib::Response &res) {
      recordRange(req);
      if (headersHeld) {
        // No answer at all until the valve opens.
        std::unique_lock<std::mutex> lock(valveMutex);
        // The predicate makes the wait return at once if the valve is already open, and go on
        // waiting after a spurious wakeup.
        valveOpened.wait(lock, [this] { return valveOpen; });
      }
      if (notFound) {
        res.status = 404;
        return;
      }
      // Applies to requests with a Range header alone, so a second try without one falls through
      // and gets the whole file.
      if (unsatisfiable && req.has_header("Range")) {
        // Refused without saying how long the file is.
        res.status = 416;
        return;
      }
      if (req.get_header_value("Range") == "bytes=" + std::to_string(content.size()) + "-") {
        // Nothing after the end, and the file's length with it, as servers say so.
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(content.size()));
        return;
      }
      // Asked for "bytes=1000-", this answers 206 with "bytes 0-307199/307200", which does not
      // continue where the partial file ends.
      if (wrongRange && req.has_header("Range")) {
        // Always the start of the file, whatever was asked.
        res.status = 206;
        res.set_header("Content-Range", "bytes 0-" + std::to_string(content.size() - 1) + "/" +
                                            std::to_string(content.size()));
        res.set_content(content, "video/quicktime");
        return;
      }
      // The whole content is handed over even for a Range request; httplib's server cuts out the
      // asked part itself.
      if (!held) {
        res.set_content(content, "video/quicktime");
        return;
      }
      res.set_content_provider(content.size(), "video/quicktime",
                               [this](size_t offset, size_t length, httplib::DataSink &sink) {
                                 // Goes by the offset in the file, not by bytes sent in this
                                 // reply. A resumed request that starts at or beyond 64 KiB is
                                 // thus held back as well while the valve is shut.
                                 if (offset >= HeldBytes) {
                                   std::unique_lock<std::mutex> lock(valveMutex);
                                   valveOpened.wait(lock, [this] { return valveOpen; });
                                 }
                                 // At most 16 KiB goes out per call, so the pieces at 0, 16384,
                                 // 32768 and 49152 are sent at once and the one at 65536 waits.
                                 size_t piece = std::min<size_t>(length, 16 * 1024);
                                 sink.write(content.data() + offset, piece);
                                 return true;
                               });
    });
  }
  // Opens the valve first, as a handler still waiting on it would otherwise stay blocked while the
  // base fixture is torn down.
  void TearDown() override {
    openValve();
    LibraryServiceTest::TearDown();
  }

  // A held file's first bytes come at once, the rest only after the valve opens.
  static constexpr size_t HeldBytes = 64 * 1024;
  // The flag is set under the mutex so that a waiter cannot miss the change between its check and
  // going to sleep. The valve stays open afterwards, and opening it twice does no harm.
  void openValve() {
    {
      std::lock_guard<std::mutex> lock(valveMutex);
      valveOpen = true;
    }
    valveOpened.notify_all();
  }

  // Filled in SetUp before the server starts and not changed after that, so the handlers read it
  // without a lock.
  std::string content;
  // Atomic because tests switch some of them while server threads may be reading them.
  std::atomic<bool> notFound{false}, wrongRange{false}, held{false}, unsatisfiable{false}, headersHeld{false};
  std::mutex valveMutex;
  std::condition_variable valveOpened;
  // A plain bool, to be read and written with valveMutex held.
  bool valveOpen = false;
};

// downloadFile runs here on the test's own thread and returns when the transfer is over. The file
// is in place by then, but the callback and the downloaded mark follow when the main thread's
// tasks run.
TEST_F(LibraryDownloadTest, AFreshDownloadStreamsIntoThePlaceAndCompletesOnTheMainThread) {
  start();
  auto file = clip();
  bool completed = false;
  service->downloadFile(file, [&] { completed = true; });
  EXPECT_EQ(readFile(file->localFilePath()), content);
  EXPECT_FALSE(fs::exists(file->localFilePath() + ".part"));
  EXPECT_EQ(ranges(), std::vector<std::string>{""}) << "no Range without a partial file";
  EXPECT_FLOAT_EQ(file->progress, 1.0f);
  EXPECT_FALSE(file->downloading);
  EXPECT_FALSE(completed) << "the completion runs on the main thread";
  EXPECT_FALSE(service->isMarkedDownloaded(file->id));
  app.runMainThreadTasks();
  EXPECT_TRUE(completed);
  EXPECT_TRUE(service->isMarkedDownloaded(file->id));
}

// A part of 1000 bytes makes the request start at byte 1000. The second half repeats this against
// a server that answers with the wrong range.
TEST_F(LibraryDownloadTest, APartialFileIsContinuedWithRangeAndAWrongContentRangeStartsAgain) {
  start();
  auto file = clip();
  std::string part = file->localFilePath() + ".part";
  writeFile(part, content.substr(0, 1000));
  EXPECT_FALSE(service->isFileDownloaded(file)) << "a partial file never counts as downloaded";
  service->downloadFile(file, nullptr);
  EXPECT_EQ(ranges(), std::vector<std::string>{"bytes=1000-"});
  EXPECT_EQ(readFile(file->localFilePath()), content);

  fs::remove(file->localFilePath());
  // Filled with bytes unlike the real start of the file, so keeping any of them would spoil the
  // comparison at the end.
  writeFile(part, std::string(1000, 'z'));
  wrongRange = true;
  service->downloadFile(file, nullptr);
  // The first entry comes from the download above. The second is the one whose reply did not fit,
  // and the third is the new start from zero.
  EXPECT_EQ(ranges(), (std::vector<std::string>{"bytes=1000-", "bytes=1000-", ""}))
      << "a reply that does not continue at the asked byte restarts without Range";
  EXPECT_EQ(readFile(file->localFilePath()), content) << "nothing of the old part survives";
}

// The part already holds all 307200 bytes, so the request starts at the very end and gets 416. The
// total in that reply equals the part's size, and the part becomes the file without a second
// request.
TEST_F(LibraryDownloadTest, AnUnsatisfiableRangeOnACompletePartMeansDone) {
  start();
  auto file = clip();
  writeFile(file->localFilePath() + ".part", content);
  service->downloadFile(file, nullptr);
  EXPECT_EQ(ranges(), std::vector<std::string>{"bytes=" + std::to_string(content.size()) + "-"});
  EXPECT_EQ(readFile(file->localFilePath()), content);
  EXPECT_FALSE(file->failed);
}

// This 416 carries no Content-Range, so nothing confirms that the 1000 bytes are the whole file.
// The part is dropped and one request without Range fetches everything.
TEST_F(LibraryDownloadTest, AnUnsatisfiableRangeWithoutATotalStartsAgainFromZeroOnce) {
  unsatisfiable = true;
  start();
  auto file = clip();
  writeFile(file->localFilePath() + ".part", content.substr(0, 1000));
  testing::internal::CaptureStdout();
  service->downloadFile(file, nullptr);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ranges(), (std::vector<std::string>{"bytes=1000-", ""}));
  EXPECT_EQ(readFile(file->localFilePath()), content) << "the cut part is never taken for the file";
  EXPECT_FALSE(file->failed);
}

TEST_F(LibraryDownloadTest, PauseStopsTheTransferAndResumeContinuesFromThePart) {
  held = true;
  start();
  auto file = clip();
  // downloadFile blocks until its transfer ends, so it needs its own thread for the test to pause
  // it from outside.
  std::thread transfer([&] { service->downloadFile(file, nullptr); });
  // With 64 KiB received the server is waiting at the valve, so the pause is sure to fall in the
  // middle of the file.
  EXPECT_TRUE(waitUntil([&] { return file->bytesDownloaded >= HeldBytes; }));
  service->pauseDownload(file);
  // Joined before the part's size is read, because the transfer may still write to it until it
  // returns.
  transfer.join();
  std::string part = file->localFilePath() + ".part";
  uint64_t kept = fs::file_size(part);
  EXPECT_GT(kept, 0u);
  EXPECT_LT(kept, content.size());
  EXPECT_TRUE(file->paused);
  EXPECT_FALSE(file->downloading);
  EXPECT_FALSE(file->failed) << "a pause is not a failure";
  EXPECT_FALSE(service->isFileDownloaded(file));

  bool completed = false;
  // Opened before the resume, as the continued request would otherwise wait at the valve in its
  // turn.
  openValve();
  service->resumeDownload(file, [&] { completed = true; });
  EXPECT_FALSE(file->paused);
  EXPECT_TRUE(runUntil([&] { return completed; }));
  // The new request starts at exactly the size found on disk: 65536 bytes kept would give
  // "bytes=65536-".
  EXPECT_EQ(ranges().back(), "bytes=" + std::to_string(kept) + "-");
  EXPECT_EQ(readFile(file->localFilePath()), content);
}

// Paused, and resumed before the paused transfer has returned: its return leaves the download
// the resume started alone, which shows as running, not failed, and completes. The paused
// transfer returns within the resume, before the new transfer is started, or after the resume.
TEST_F(LibraryDownloadTest, APausedTransferReturningAfterTheResumeLeavesTheNewDownloadRunning) {
  held = true;
  start();
  for (bool withinTheResume : {true, false}) {
    SCOPED_TRACE(withinTheResume ? "returning within the resume" : "returning after the resume");
    auto file = clip();
    fs::remove(file->localFilePath());
    fs::remove(file->localFilePath() + ".part");
    {
      // Shut again for the second round, since the first round ended with the valve open.
      std::lock_guard<std::mutex> lock(valveMutex);
      valveOpen = false;
    }
    // One promise tells the test that the paused transfer has reached its log line, the other lets
    // that transfer go on and return.
    std::promise<void> paused, release;
    std::shared_future<void> released = release.get_future().share();
    std::thread transfer;
    // Both start with the opposite of what is expected, so the checks fail if letItReturn is never
    // run.
    bool downloadingAtReturn = false, failedAtReturn = true;
    // Lets the old transfer return, waits for it, and only then samples the flags. The valve is
    // still shut here, so the new download cannot have completed and cleared the downloading flag
    // itself.
    auto letItReturn = [&] {
      release.set_value();
      transfer.join();
      downloadingAtReturn = file->downloading;
      failedAtReturn = file->failed;
    };
    // The first action holds the paused transfer at its own log line. The second runs inside the
    // resume and, in the first round, lets the old transfer return there.
    OutputHooks hooks({{"Download paused for file clip.mov",
                        [&] {
                          paused.set_value();
                          released.wait();
                        }},
                       {"Resuming download for file clip.mov", [&] {
                          if (withinTheResume) letItReturn();
                        }}});
    // Started after the hooks are installed, so its log line cannot slip by unseen.
    transfer = std::thread([&] { service->downloadFile(file, nullptr); });
    EXPECT_TRUE(waitUntil([&] { return file->bytesDownloaded >= HeldBytes; }));
    service->pauseDownload(file);
    if (paused.get_future().wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
      // Let a transfer the pause did not end finish, so the test ends either way.
      openValve();
      transfer.join();
      FAIL() << "the pause did not end the transfer";
    }
    bool completed = false;
    service->resumeDownload(file, [&] { completed = true; });
    // In the second round the old transfer is still held when resumeDownload returns, and is let
    // go only now.
    if (!withinTheResume) letItReturn();
    EXPECT_TRUE(downloadingAtReturn) << "the new download runs";
    EXPECT_FALSE(failedAtReturn);

    openValve();
    EXPECT_TRUE(runUntil([&] { return completed; }));
    EXPECT_EQ(readFile(file->localFilePath()), content);
    EXPECT_FALSE(file->downloading);
    EXPECT_FALSE(file->failed);
  }
}

// Paused while the server has not answered yet: a pause all the same, and the resume fetches the
// whole file.
TEST_F(LibraryDownloadTest, APauseBeforeTheServerAnswersIsAPauseAndResumeFetchesTheWholeFile) {
  // The handler records the request and then waits before choosing a status, so the client has no
  // reply, not even headers, when the pause comes.
  headersHeld = true;
  start();
  auto file = clip();
  // Lets the test wait for the transfer's end with a time limit, which a bare join could not do.
  std::atomic<bool> ended{false};
  testing::internal::CaptureStdout();
  std::thread transfer([&] {
    service->downloadFile(file, nullptr);
    ended = true;
  });
  ASSERT_TRUE(waitUntil([&] { return ranges().size() == 1; })) << "the request reached the server";
  service->pauseDownload(file);
  bool endedByPause = waitUntil([&] { return ended.load(); });
  // Let a transfer the pause did not end finish, so the test ends either way.
  if (!endedByPause) openValve();
  transfer.join();
  std::string log = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(endedByPause) << "the pause ended the waiting request";
  EXPECT_NE(log.find("Download paused for file clip.mov"), std::string::npos) << log;
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  EXPECT_TRUE(file->paused);
  EXPECT_FALSE(file->failed);
  EXPECT_FALSE(file->downloading);

  // Switched off together with opening the valve, so the resumed request is answered straight
  // away.
  headersHeld = false;
  openValve();
  bool completed = false;
  service->resumeDownload(file, [&] { completed = true; });
  EXPECT_TRUE(runUntil([&] { return completed; }));
  EXPECT_EQ(ranges().back(), "") << "nothing was kept, so nothing is asked from a byte on";
  EXPECT_EQ(readFile(file->localFilePath()), content);
}

// One item goes through three failures in a row: a 404 reply, a part that takes no bytes and a
// part that cannot be opened.
TEST_F(LibraryDownloadTest, FailuresLeaveNoFileAndMarkTheItemFailed) {
  start();
  auto file = clip();
  std::string path = file->localFilePath();

  notFound = true;
  service->downloadFile(file, nullptr);
  EXPECT_TRUE(file->failed);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(path + ".part"));
  notFound = false;

  // Every write fails, as on a full disk.
  fs::create_symlink("/dev/full", path + ".part");
  testing::internal::CaptureStdout();
  // The part is a link to /dev/full, which opens normally on Linux but fails writes with "no space
  // left", so the error appears during writing and not on opening.
  service->downloadFile(file, nullptr);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Error: Failed to write file"), std::string::npos) << out;
  EXPECT_TRUE(file->failed);
  EXPECT_FALSE(fs::exists(path));
  // Looks at the link itself. A plain exists() would follow it to /dev/full and report that it is
  // there even though the part was meant to go.
  EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".part"))) << "the broken part is removed";

  // A part that cannot be opened at all.
  fs::create_directory(path + ".part");
  service->downloadFile(file, nullptr);
  EXPECT_TRUE(file->failed);
  EXPECT_FALSE(fs::exists(path));
}

// Each failure of a media file or a thumbnail names that file, on standard output and again,
// plainly, on standard error.
TEST_F(LibraryDownloadTest, FailuresNameTheirOwnFileOnStandardOutputAndError) {
  server.server->Get("/thumbs/clip.png", [](const httplib::Request &, httplib::Response &res) {
    res.set_content("png", "image/png");
  });
  start();
  // One row per failure. The thumbnail flag picks both which address is replaced by url and which
  // download is called; unwritable puts a directory where the part would be written.
  struct Case {
    const char *what;
    bool thumbnail;
    std::string url;
    bool unwritable;
    std::string out, err;
  };
  std::string gone = server.baseUrl() + "/media/gone.mov", goneThumb = server.baseUrl() + "/thumbs/gone.png";
  std::string media = server.baseUrl() + "/media/clip.mov", thumb = server.baseUrl() + "/thumbs/clip.png";
  std::string moviePart = clip()->localFilePath() + ".part", thumbPart = clip()->localThumbnailPath() + ".part";
  // The error's text and number are taken from httplib, so the expected lines agree with the
  // library in use.
  std::string connection = httplib::to_string(httplib::Error::Connection);
  std::string number = std::to_string(static_cast<int>(httplib::Error::Connection));
  // The order matters: the server is stopped when the "media connection" row is reached, so rows
  // that need a reply must come before it. For connection errors the two streams differ in
  // wording, and the number appears on standard output alone.
  std::vector<Case> cases = {
      {"media status", false, gone, false, "Error: Failed to download file clip.mov. URL: " + gone + ". Status: 404",
       "Error: Failed to download file clip.mov. URL: " + gone + ". Status: 404"},
      {"thumbnail status", true, goneThumb, false, "Error: Failed to download thumbnail clip.png. Status: 404",
       "Error: Failed to download thumbnail clip.png. Status: 404"},
      {"media address", false, "http://example.com/clip.mov", false,
       "Error: Could not parse file HTTPS URL: http://example.com/clip.mov",
       "Error: Could not parse file HTTPS URL: http://example.com/clip.mov"},
      {"thumbnail address", true, "", false, "Error: Could not parse thumbnail HTTPS URL: ",
       "Error: Could not parse thumbnail HTTPS URL: "},
      {"media file", false, media, true, "Error: Failed to open file " + moviePart + " for writing.",
       "Error: Failed to open file " + moviePart + " for writing."},
      {"thumbnail file", true, thumb, true, "Error: Failed to open thumbnail file " + thumbPart + " for writing.",
       "Error: Failed to open thumbnail file " + thumbPart + " for writing."},
      // From here on nothing listens.
      {"media connection", false, media, false,
       "Error: Failed to download file clip.mov. URL: " + media + ". Error: " + connection + " (" + number + ")",
       "Error: Failed to download file clip.mov. URL: " + media + ". Connection/request error: " + connection},
      {"thumbnail connection", true, thumb, false,
       "Error: Failed to download thumbnail clip.png. Error: " + connection + " (" + number + ")",
       "Error: Failed to download thumbnail clip.png. Connection/request error: " + connection},
  };
  for (const auto &c : cases) {
    auto file = clip();
    (c.thumbnail ? file->thumbnailUrl : file->url) = c.url;
    std::string part = c.thumbnail ? thumbPart : moviePart;
    // A directory of that name cannot be opened as a file for writing, which brings about the open
    // error.
    if (c.unwritable) fs::create_directory(part);
    if (std::string(c.what) == "media connection") server.server->stop();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    if (c.thumbnail) EXPECT_FALSE(service->downloadThumbnail(file)) << c.what;
    else service->downloadFile(file, nullptr);
    std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
    // The added newline makes the match reach the end of the line, so extra text after the
    // expected message would fail.
    EXPECT_NE(out.find(c.out + "\n"), std::string::npos) << c.what << ":\n" << out;
    EXPECT_NE(err.find(c.err + "\n"), std::string::npos) << c.what << ":\n" << err;
    if (c.thumbnail) EXPECT_EQ(out.find("clip.mov"), std::string::npos) << c.what << ": the movie is not what failed";
    // Removes the directory that stood in for the part, so the next row starts without it; a path
    // that does not exist is no error.
    fs::remove_all(part);
  }
}

// Refused names give an empty local path and a failed item. The request count taken first is
// compared at the end, which shows that neither a bad name nor a foreign host led to a request to
// this server.
TEST_F(LibraryDownloadTest, NamesThatAreNotPlainFileNamesAndOtherHostsAreRefused) {
  start();
  size_t requestsBefore = ranges().size();
  for (std::string name : {"../evil", "..", ".hidden", "a/b", "a\\b", "/etc/evil", ""}) {
    auto file = clip(name);
    EXPECT_EQ(file->localFilePath(), "") << name;
    service->downloadFile(file, nullptr);
    EXPECT_TRUE(file->failed) << name;
  }
  // Looks both one and two levels up because a folder path ending in a slash has itself as its
  // parent: "/a/videos/" gives "/a/videos", and the parent of that gives "/a", where "../evil"
  // would land.
  EXPECT_FALSE(fs::exists(fs::path(videos).parent_path().parent_path() / "evil"));
  EXPECT_FALSE(fs::exists(fs::path(videos).parent_path() / "evil"));

  TestHttpsServer other;
  std::atomic<int> otherRequests{0};
  other.server->Get("/media/clip.mov", [&](const httplib::Request &, httplib::Response &res) {
    otherRequests++;
    res.set_content("x", "video/quicktime");
  });
  other.start();
  // The filename is a good one this time, so the host is the reason for the refusal.
  auto foreign = clip();
  foreign->url = other.baseUrl() + "/media/clip.mov";
  service->downloadFile(foreign, nullptr);
  EXPECT_TRUE(foreign->failed);
  EXPECT_EQ(otherRequests, 0) << "downloads come only from the service's host";
  EXPECT_EQ(ranges().size(), requestsBefore);
}

// Both addresses redirect to the same media path, one over plain http and one relative to the
// service's server, so the two results differ by the target's scheme.
TEST_F(LibraryDownloadTest, RedirectsAreFollowedOnlyToHttpsOnTheServiceHost) {
  server.server->Get("/go/same", [](const httplib::Request &, httplib::Response &res) {
    res.set_redirect("/media/clip.mov");
  });
  server.server->Get("/go/plain", [this](const httplib::Request &, httplib::Response &res) {
    res.set_redirect("http://127.0.0.1:" + std::to_string(server.port) + "/media/clip.mov");
  });
  start();
  auto file = clip();
  file->url = server.baseUrl() + "/go/plain";
  service->downloadFile(file, nullptr);
  EXPECT_TRUE(file->failed);
  EXPECT_TRUE(ranges().empty()) << "the plain-http target is never asked";

  // The same item is used again, which also shows that a successful download clears the earlier
  // failed flag.
  file->url = server.baseUrl() + "/go/same";
  service->downloadFile(file, nullptr);
  EXPECT_FALSE(file->failed);
  EXPECT_EQ(readFile(file->localFilePath()), content);
}

TEST_F(LibraryDownloadTest, StopEndsARunningTransferAndPostsNothingAfter) {
  held = true;
  start();
  auto file = clip();
  bool completed = false;
  // Run as one of the service's own tasks, so that stop has a running transfer to end.
  service->runAsync([&] { service->downloadFile(file, [&] { completed = true; }); });
  EXPECT_TRUE(waitUntil([&] { return file->bytesDownloaded >= HeldBytes; }));
  // The rest is held back, so the transfer would go on waiting for it: stop ends it, and does
  // not wait it out.
  service->stop();
  EXPECT_FALSE(service->hasRunningTasks());
  // Runs whatever is still queued; a completion posted by the stopped transfer would show up here.
  app.runMainThreadTasks();
  EXPECT_FALSE(completed);
  EXPECT_FALSE(fs::exists(file->localFilePath()));
}

namespace {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESTREL_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VESTREL_ADDRESS_SANITIZER)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The two checks above are
// nested because a compiler without __has_feature could not parse its use in the same condition.
constexpr bool addressSanitizerBuild = true;
#else
constexpr bool addressSanitizerBuild = false;
#endif

// The process's resident memory in bytes.
size_t residentBytes() {
  // The first two fields of this Linux file are the total and the resident size in pages, hence
  // the multiplication by the page size. If it cannot be read, the result is 0.
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}
} // namespace

// Streams 200 MiB and allows the process to grow by less than 48 MiB, which a download collecting
// the body in memory would exceed.
TEST_F(LibraryServiceTest, ABigDownloadIsStreamedNotHeldInMemory) {
  const size_t size = 200u * 1024 * 1024;
  std::string block = patternBytes(64 * 1024);
  // The server runs in this process: what the process holds is looked at with every block it sends.
  std::atomic<size_t> peak{0};
  server.server->Get("/media/big.mov", [&](const httplib::Request &, httplib::Response &res) {
    res.set_content_provider(size, "video/quicktime", [&](size_t offset, size_t length, httplib::DataSink &sink) {
      // Sampled on the server's thread before each block is sent, so the peak covers the whole
      // transfer and not just its end.
      peak = std::max(peak.load(), residentBytes());
      // Each piece is taken from the start of the block whatever the offset, so 200 MiB can be
      // served from 64 KiB. The test therefore checks the file's size and not its content.
      size_t piece = std::min(length, block.size());
      sink.write(block.data(), piece);
      return true;
    });
  });
  start();
  auto file = std::make_shared<LibraryFile>("big", "Big", "big.mov", server.baseUrl() + "/media/big.mov",
                                            server.baseUrl() + "/thumbs/big.png", "big.png", "Test");
  // Taken after the server has started, so its memory is not counted as growth. The check below
  // takes the larger of peak and baseline before subtracting, as a peak below the baseline would
  // wrap around to a huge unsigned number.
  size_t baseline = residentBytes();
  testing::internal::CaptureStdout();
  service->downloadFile(file, nullptr);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(fs::file_size(file->localFilePath()), size);
  // AddressSanitizer keeps freed blocks aside for a while: resident memory then grows with
  // every block streamed, whatever the program holds.
  if (!addressSanitizerBuild) EXPECT_LT(std::max(peak.load(), baseline) - baseline, 48u * 1024 * 1024) << "memory grew with the download";
}
