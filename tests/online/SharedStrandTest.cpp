/*
 * Checks sharing, fetching and opening strands against a local HTTP server whose handlers record
 * the request and give the reply the test has set. In the share and fetch tests a fixture helper
 * starts the call, runs until its callback has fired and returns the result by value. The handlers
 * run on the server's threads, so the recorded request and reply body are guarded by a mutex and
 * the status is atomic. The link start-up test goes through the process-wide handler and service
 * instances instead.
 */
#include "core/ConfigService.h"
#include "app/MainApp.h"
#include "online/LibraryService.h"
#include "online/URLSchemeHandler.h"
#include "support/OnlineServiceTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>


namespace {
// The result of one share call. done tells an answered call from one whose callback never came,
// since success is false after both.
struct ShareOutcome {
  bool done = false, success = false;
  std::string url, error;
};
struct FetchOutcome {
  bool done = false, success = false;
  std::string strand, title, error;
};
} // namespace

class SharedStrandTest : public OnlineServiceTest {
protected:
  ShareOutcome share(const std::string &title, const std::string &description, const std::string &image,
                     const std::string &video, const std::string &author) {
    // The callback holds its own reference to the outcome, so one that fires after runUntil has
    // given up still writes to live memory and not to a stack frame that is gone.
    auto outcome = std::make_shared<ShareOutcome>();
    service->shareStrand(title, description, "{\"name\":\"x\"}", image, video, author,
                         [outcome](bool ok, const std::string &url, const std::string &error) {
                           *outcome = {true, ok, url, error};
                         });
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot
    // be used here. If the wait fails, the caller gets the defaults, with done and success false.
    EXPECT_TRUE(runUntil([&] { return outcome->done; }));
    return *outcome;
  }
  FetchOutcome fetch(const std::string &id) {
    auto outcome = std::make_shared<FetchOutcome>();
    service->fetchSharedStrand(id, [outcome](bool ok, const std::string &strand, const std::string &title,
                                             const std::string &error) { *outcome = {true, ok, strand, title, error}; });
    EXPECT_TRUE(runUntil([&] { return outcome->done; }));
    return *outcome;
  }

};

// Goes through four stages on one server: the smallest form, the full form, a table of replies and
// a stopped server. The status decides success; the body only decides whether there is a URL to
// report.
TEST_F(SharedStrandTest, ShareSendsTheFormAndOnly201Succeeds) {
  std::mutex mutex;
  std::map<std::string, httplib::MultipartFormData> form;
  std::string userAgent;
  std::atomic<int> status{201};
  std::string body = R"({"url": "https://example.com/s/abc"})";
  server.server->Post("/api/strands/share", [&](const httplib::Request &req, httplib::Response &res) {
    std::lock_guard<std::mutex> lock(mutex);
    form.clear();
    for (auto &[name, part] : req.files) form[name] = part;
    userAgent = req.get_header_value("User-Agent");
    res.status = status;
    res.set_content(body, "application/json");
  });
  start();

  ShareOutcome shared = share("", "", "", "", "");
  EXPECT_TRUE(shared.success);
  EXPECT_EQ(shared.url, "https://example.com/s/abc");
  {
    // The braces end the lock before the next share. Held any longer, it would block the handler
    // on the same mutex and the upload could not be answered.
    std::lock_guard<std::mutex> lock(mutex);
    // Two parts remain, title and strand: the title is sent even when empty. The size is asserted
    // first because form[...] inserts a missing key, which would hide an absent part.
    ASSERT_EQ(form.size(), 2u) << "empty optional parts are not sent";
    EXPECT_EQ(form["title"].content, "");
    EXPECT_EQ(form["strand"].content, "{\"name\":\"x\"}");
    EXPECT_EQ(form["strand"].content_type, "application/json");
    EXPECT_EQ(userAgent, "vestrel-app/1.0");
  }

  // Both strings contain zero bytes, so their lengths, 6 and 12, are passed explicitly. The mp4
  // literal is split after \x18 because the f of ftyp is a hex digit and would be read as part of
  // the escape.
  std::string png("\x89PNG\0a", 6), mp4("\0\0\0\x18" "ftypmp42", 12);
  share("T", "D", png, mp4, "Ann");
  {
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(form.size(), 6u);
    EXPECT_EQ(form["preview"].filename, "preview.png");
    EXPECT_EQ(form["preview"].content, png);
    EXPECT_EQ(form["video"].filename, "preview.mp4");
    EXPECT_EQ(form["video"].content_type, "video/mp4");
    EXPECT_EQ(form["video"].content, mp4);
    EXPECT_EQ(form["author"].content, "Ann");
    EXPECT_EQ(form["description"].content, "D");
  }

  struct Case {
    int status;
    std::string body;
    bool success;
    std::string url, error;
  };
  // A 201 whose body has no usable URL is still a success, with an empty URL. A 200 fails even
  // with a good URL in the body.
  for (const Case &c : std::vector<Case>{
           {201, "{}", true, "", ""},
           {201, "not json", true, "", ""},
           {201, R"({"url": 5})", true, "", ""},
           {429, "", false, "", "Too many shares. Please wait before sharing more."},
           {200, R"({"url": "https://example.com/s/abc"})", false, "", "Server returned status 200"},
       }) {
    status = c.status;
    {
      std::lock_guard<std::mutex> lock(mutex);
      body = c.body;
    }
    ShareOutcome outcome = share("T", "", "", "", "");
    EXPECT_EQ(outcome.success, c.success) << c.status << " " << c.body;
    EXPECT_EQ(outcome.url, c.url) << c.status << " " << c.body;
    EXPECT_EQ(outcome.error, c.error) << c.status << " " << c.body;
  }

  server.server->stop();
  EXPECT_EQ(share("T", "", "", "", "").error, "Network error - please check your connection");
}

TEST_F(SharedStrandTest, FetchAcceptsOnlyAnObjectWithABoundedStrand) {
  std::mutex mutex;
  std::string body;
  std::string requestedPath;
  std::atomic<int> status{200};
  server.server->Get(R"(/api/strands/shared/(.*))", [&](const httplib::Request &req, httplib::Response &res) {
    std::lock_guard<std::mutex> lock(mutex);
    requestedPath = req.path;
    res.status = status;
    res.set_content(body, "application/json");
  });
  start();

  struct Case {
    int status;
    std::string body;
    bool success;
    std::string strand, title, error;
  };
  // The spaces alone number MaxSharedStrandBytes, and the 14 characters of JSON around them take
  // the body past that number.
  std::string huge = R"({"strand": ")" + std::string(LibraryService::MaxSharedStrandBytes, ' ') + R"("})";
  // The strand may arrive as a string holding JSON or as an object; both come out as the same
  // compact text. The string "[1]" holds valid JSON but no object, so it fails, and a title of the
  // wrong type fails the whole reply.
  for (const Case &c : std::vector<Case>{
           {200, R"({"strand": "{\"shaders\":{}}", "title": "Glow"})", true, R"({"shaders":{}})", "Glow", ""},
           {200, R"({"strand": {"shaders": {}}})", true, R"({"shaders":{}})", "", ""},
           {404, "", false, "", "", "Strand not found"},
           {500, "", false, "", "", "Server returned status 500"},
           {200, "[1, 2]", false, "", "", "Failed to parse strand data"},
           {200, "{}", false, "", "", "Failed to parse strand data"},
           {200, R"({"strand": 5})", false, "", "", "Failed to parse strand data"},
           {200, R"({"strand": "[1]"})", false, "", "", "Failed to parse strand data"},
           {200, R"({"strand": {}, "title": 3})", false, "", "", "Failed to parse strand data"},
           {200, "nonsense", false, "", "", "Failed to parse strand data"},
           {200, huge, false, "", "", "Failed to parse strand data"},
       }) {
    status = c.status;
    {
      std::lock_guard<std::mutex> lock(mutex);
      body = c.body;
    }
    FetchOutcome outcome = fetch("abc_D-9");
    std::string label = std::to_string(c.status) + " " + c.body.substr(0, 40);
    EXPECT_EQ(outcome.success, c.success) << label;
    EXPECT_EQ(outcome.strand, c.strand) << label;
    EXPECT_EQ(outcome.title, c.title) << label;
    EXPECT_EQ(outcome.error, c.error) << label;
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(requestedPath, "/api/strands/shared/abc_D-9");
    requestedPath.clear();
  }
  // An id that is not a slug never reaches the server.
  EXPECT_EQ(fetch("../media").error, "Strand not found");
  // requestedPath was cleared before the last fetch, so an empty string shows that the handler did
  // not run again.
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_EQ(requestedPath, "");
}

// The slug ends at the first / or ?, and what is left must be 1 to 128 letters, digits, - or _. So
// abc/def?x=1 gives abc, while abc#top is not cut at # and is refused whole. Scheme and path are
// matched with case.
TEST(StrandLinks, SlugsAreCutAndChecked) {
  struct Case {
    std::string link, slug, log;
  };
  for (const Case &c : std::vector<Case>{
           {"vestrel://strands/abc", "abc", ""},
           {"vestrel://strands/abc/def?x=1", "abc", ""},
           {"vestrel://strands/abc?x=1/y", "abc", ""},
           {"vestrel://strands/A_b-9", "A_b-9", ""},
           {"vestrel://strands/" + std::string(128, 'a'), std::string(128, 'a'), ""},
           {"vestrel://strands/" + std::string(129, 'a'), "", "URLSchemeHandler: Invalid slug in URL"},
           {"vestrel://strands/abc#top", "", "URLSchemeHandler: Invalid slug in URL"},
           {"vestrel://strands/%2e%2e", "", "URLSchemeHandler: Invalid slug in URL"},
           {"vestrel://strands/..", "", "URLSchemeHandler: Invalid slug in URL"},
           {"vestrel://strands/a b", "", "URLSchemeHandler: Invalid slug in URL"},
           {"vestrel://strands/?x", "", "URLSchemeHandler: Empty slug in URL"},
           {"vestrel://strands", "", "URLSchemeHandler: Unknown URL path: strands"},
           {"vestrel://Strands/abc", "", "URLSchemeHandler: Unknown URL path: Strands/abc"},
           {"Vestrel://strands/abc", "", "URLSchemeHandler: Invalid URL scheme, expected vestrel://"},
           {"vestrel:/", "", "URLSchemeHandler: Invalid URL scheme, expected vestrel://"},
       }) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(URLSchemeHandler::slugOfLink(c.link), c.slug) << c.link;
    std::string out = testing::internal::GetCapturedStdout();
    if (!c.log.empty()) EXPECT_NE(out.find(c.log), std::string::npos) << c.link << ": " << out;
  }
}

// Links that arrive before processPendingURL is first called wait in a single slot; after that
// call they are handled as they come.
TEST_F(SharedStrandTest, ALinkThatArrivesDuringStartUpIsHandledOnceAfterIt) {
  std::atomic<int> fetches{0};
  server.server->Get(R"(/api/strands/shared/(.*))", [&](const httplib::Request &, httplib::Response &res) {
    fetches++;
    res.set_content(R"({"strand": {"shaders": {}}, "title": "Glow"})", "application/json");
  });
  server.start();
  // The handler reaches the service's single instance.
  setenv("VESTREL_API_BASE_URL", server.baseUrl().c_str(), 1);
  setenv("VESTREL_API_CA_FILE", server.certPath().c_str(), 1);
  LibraryService::getService()->setServer(server.baseUrl(), server.certPath());

  URLSchemeHandler &handler = URLSchemeHandler::getInstance();
  std::vector<std::string> asked;
  // Records the title and drops the function that would open the strand.
  handler.confirmOpen = [&](const std::string &title, std::function<void()>) { asked.push_back(title); };
  LibraryService *library = LibraryService::getService();
  // A fetch starts on a worker of the service at once: once no worker runs, every fetch that
  // was started has reached the server.
  auto workersDone = [&] { return !library->hasRunningTasks(); };
  handler.receiveURL("vestrel://strands/first");
  handler.receiveURL("vestrel://strands/second");
  ASSERT_TRUE(runUntil(workersDone));
  EXPECT_EQ(fetches, 0) << "nothing is fetched before start-up ends";

  handler.processPendingURL();
  handler.processPendingURL();
  EXPECT_TRUE(runUntil([&] { return asked.size() == 1; }));
  ASSERT_TRUE(runUntil(workersDone));
  app.runMainThreadTasks();
  EXPECT_EQ(fetches, 1) << "the later link replaced the earlier one and is fetched once";
  EXPECT_EQ(asked, std::vector<std::string>{"Glow"}) << "the user is asked before anything opens";

  handler.receiveURL("vestrel://strands/third");
  EXPECT_TRUE(runUntil([&] { return asked.size() == 2; })) << "after start-up a link is handled at once";
  EXPECT_EQ(fetches, 2);
  // The handler is a singleton that outlives this test, so a callback that refers to the local
  // vector asked must not stay in it.
  handler.confirmOpen = nullptr;
}
