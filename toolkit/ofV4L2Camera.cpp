/*
 * Finds cameras by probing the kernel's video nodes and streams pictures from one of them through
 * buffers mapped into this process. Listing opens each node briefly to read its abilities and
 * modes, apart from the device held open. Opening settles format and rate, maps and queues the
 * buffers, then starts the stream; capturing takes one filled buffer, copies it and hands it back.
 * The descriptor, buffer list and streaming flag are shared without a lock, so capture and close
 * must not run at the same time.
 */
#include "ofV4L2Camera.h"

#include "ofLog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
// Repeats a request that a signal interrupted; other failures return -1 with errno left for the
// caller.
int xioctl(int fd, unsigned long request, void *arg) {
  int result;
  do result = ioctl(fd, request, arg);
  while (result == -1 && errno == EINTR);
  return result;
}

// The frame rates a size offers; 30 when the device does not say.
std::vector<float> rates(int fd, uint32_t format, int width, int height) {
  std::vector<float> found;
  v4l2_frmivalenum interval{};
  interval.pixel_format = format;
  interval.width = uint32_t(width);
  interval.height = uint32_t(height);
  for (interval.index = 0; xioctl(fd, VIDIOC_ENUM_FRAMEINTERVALS, &interval) == 0; interval.index++) {
    if (interval.type == V4L2_FRMIVAL_TYPE_DISCRETE) {
      // An interval is seconds per frame, so the rate is its inverse: 1001/30000 gives about
      // 29.97. A zero numerator has no inverse and is skipped.
      if (interval.discrete.numerator) found.push_back(float(interval.discrete.denominator) / interval.discrete.numerator);
    } else {
      // Stepwise or continuous: the fastest rate stands for the range.
      if (interval.stepwise.min.numerator)
        found.push_back(float(interval.stepwise.min.denominator) / interval.stepwise.min.numerator);
      break;
    }
  }
  // At least one rate must come back, since addModes creates a mode per rate and would otherwise
  // lose the size.
  if (found.empty()) found.push_back(30);
  return found;
}

// Appends one mode for each pairing of size and rate: three sizes with two rates each add six.
void addModes(int fd, uint32_t format, std::vector<ofCameraMode> &modes) {
  v4l2_frmsizeenum size{};
  size.pixel_format = format;
  for (size.index = 0; xioctl(fd, VIDIOC_ENUM_FRAMESIZES, &size) == 0; size.index++) {
    std::vector<std::pair<int, int>> sizes;
    if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
      sizes.emplace_back(int(size.discrete.width), int(size.discrete.height));
    } else {
      // A range of sizes: its two ends and the common sizes inside it.
      auto &s = size.stepwise;
      sizes.emplace_back(int(s.min_width), int(s.min_height));
      // The strict comparisons keep the ends from being listed twice: a range from 640x480 to
      // 1920x1080 gains only 1280x720.
      for (auto [w, h] : {std::pair{640, 480}, {1280, 720}, {1920, 1080}})
        if (uint32_t(w) > s.min_width && uint32_t(w) < s.max_width && uint32_t(h) > s.min_height && uint32_t(h) < s.max_height)
          sizes.emplace_back(w, h);
      sizes.emplace_back(int(s.max_width), int(s.max_height));
    }
    for (auto [w, h] : sizes)
      for (float fps : rates(fd, format, w, h)) modes.push_back({format, w, h, fps});
    // A single entry describes the whole range, so there is no next index to ask for.
    if (size.type != V4L2_FRMSIZE_TYPE_DISCRETE) break;
  }
}

// Reads the number behind the five letters of "video"; a name without digits there makes stoi
// throw and gives -1, which listDevices drops.
int videoNumber(const std::string &name) {
  try {
    return std::stoi(name.substr(5));
  } catch (...) {
    return -1;
  }
}
} // namespace

ofV4L2Camera::~ofV4L2Camera() { close(); }

std::vector<ofCameraDevice> ofV4L2Camera::listDevices() {
  std::vector<std::string> nodes;
  std::error_code error;
  // With the error code passed in, a missing folder gives an empty loop instead of an exception.
  for (const auto &entry : std::filesystem::directory_iterator("/sys/class/video4linux", error)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("video", 0) == 0 && videoNumber(name) >= 0) nodes.push_back(name);
  }
  // Sorting by number puts video10 after video2, where sorting by text would put it before.
  std::sort(nodes.begin(), nodes.end(), [](const std::string &a, const std::string &b) { return videoNumber(a) < videoNumber(b); });

  std::vector<ofCameraDevice> devices;
  for (const auto &node : nodes) {
    ofCameraDevice device;
    device.path = "/dev/" + node;
    std::ifstream nameFile("/sys/class/video4linux/" + node + "/name");
    std::getline(nameFile, device.name);
    int handle = ::open(device.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    // A node that cannot be opened, for instance for lack of permission, is left out silently.
    if (handle < 0) continue;
    v4l2_capability caps{};
    bool capture = xioctl(handle, VIDIOC_QUERYCAP, &caps) == 0;
    // The general field covers the whole physical device; where the driver fills device_caps, that
    // one describes just this node.
    uint32_t deviceCaps = caps.capabilities & V4L2_CAP_DEVICE_CAPS ? caps.device_caps : caps.capabilities;
    // Metadata and output nodes of the same camera are not cameras of their own.
    capture = capture && (deviceCaps & V4L2_CAP_VIDEO_CAPTURE) && (deviceCaps & V4L2_CAP_STREAMING);
    if (capture) {
      if (device.name.empty()) device.name = reinterpret_cast<const char *>(caps.card);
      v4l2_fmtdesc format{};
      format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      for (format.index = 0; xioctl(handle, VIDIOC_ENUM_FMT, &format) == 0; format.index++)
        if (format.pixelformat == V4L2_PIX_FMT_YUYV || format.pixelformat == V4L2_PIX_FMT_MJPEG)
          addModes(handle, format.pixelformat, device.modes);
    }
    ::close(handle);
    // A listed device therefore has at least one YUYV or MJPEG mode to choose from.
    if (capture && !device.modes.empty()) devices.push_back(device);
  }
  return devices;
}

// The mode is both wish and answer: the size, format and rate the driver settles on are written
// back. Each failure after the descriptor is open goes through close(), which also releases the
// buffers mapped so far.
bool ofV4L2Camera::open(const ofCameraDevice &device, ofCameraMode &mode) {
  close();
  fd = ::open(device.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    ofLogError("ofVideoGrabber") << "cannot open " << device.path << ": " << std::strerror(errno);
    return false;
  }
  v4l2_format format{};
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  format.fmt.pix.width = uint32_t(mode.width);
  format.fmt.pix.height = uint32_t(mode.height);
  format.fmt.pix.pixelformat = mode.pixelFormat;
  format.fmt.pix.field = V4L2_FIELD_NONE;
  // The driver may accept the request yet substitute another format, so the returned one is
  // checked too.
  if (xioctl(fd, VIDIOC_S_FMT, &format) != 0 ||
      (format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV && format.fmt.pix.pixelformat != V4L2_PIX_FMT_MJPEG)) {
    ofLogError("ofVideoGrabber") << "cannot set the picture format of " << device.path;
    close();
    return false;
  }
  mode.pixelFormat = format.fmt.pix.pixelformat;
  mode.width = int(format.fmt.pix.width);
  mode.height = int(format.fmt.pix.height);

  v4l2_streamparm rate{};
  rate.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  rate.parm.capture.timeperframe.numerator = 1000;
  // A numerator of 1000 keeps fractions of a rate: 12.5 fps is asked for as 1000/12500. Rates
  // below 1 are raised to 1.
  rate.parm.capture.timeperframe.denominator = uint32_t(std::max(mode.fps, 1.0f) * 1000);
  // A refused rate is not an error; the stream runs at the device's own pace and mode.fps keeps
  // the wish.
  if (xioctl(fd, VIDIOC_S_PARM, &rate) == 0 && rate.parm.capture.timeperframe.numerator)
    mode.fps = float(rate.parm.capture.timeperframe.denominator) / rate.parm.capture.timeperframe.numerator;

  v4l2_requestbuffers request{};
  request.count = 4;
  request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  request.memory = V4L2_MEMORY_MMAP;
  // The driver may grant another count than asked. Two are the least that let it fill one while
  // the other is being read.
  if (xioctl(fd, VIDIOC_REQBUFS, &request) != 0 || request.count < 2) {
    ofLogError("ofVideoGrabber") << device.path << " offers no streaming buffers";
    close();
    return false;
  }
  for (uint32_t i = 0; i < request.count; i++) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    buffer.index = i;
    if (xioctl(fd, VIDIOC_QUERYBUF, &buffer) != 0) {
      close();
      return false;
    }
    void *start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, buffer.m.offset);
    if (start == MAP_FAILED) {
      close();
      return false;
    }
    // Stored before queueing, so close() unmaps it if that fails. The position in the list equals
    // the driver's index, which capture relies on.
    buffers.push_back({start, buffer.length});
    if (xioctl(fd, VIDIOC_QBUF, &buffer) != 0) {
      close();
      return false;
    }
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (xioctl(fd, VIDIOC_STREAMON, &type) != 0) {
    ofLogError("ofVideoGrabber") << "cannot start " << device.path << ": " << std::strerror(errno);
    close();
    return false;
  }
  // Set only once the stream runs: capture refuses to work before, and close() stops only a
  // started stream.
  streaming = true;
  current = mode;
  return true;
}

bool ofV4L2Camera::capture(ofCameraImage &image, int timeoutMs) {
  if (fd < 0 || !streaming) return false;
  pollfd waiting{fd, POLLIN, 0};
  // The descriptor is non-blocking, so the waiting happens here. A timeout, an error and an
  // interrupting signal all count as no image.
  if (poll(&waiting, 1, timeoutMs) <= 0) return false;
  v4l2_buffer buffer{};
  buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  buffer.memory = V4L2_MEMORY_MMAP;
  if (xioctl(fd, VIDIOC_DQBUF, &buffer) != 0) return false;
  bool good = buffer.index < buffers.size() && !(buffer.flags & V4L2_BUF_FLAG_ERROR) &&
              buffer.bytesused <= buffers[buffer.index].length;
  if (good) {
    auto *start = static_cast<const uint8_t *>(buffers[buffer.index].start);
    image.mode = current;
    // The copy must come before the buffer is queued again, because the driver may then overwrite
    // it.
    image.data.assign(start, start + buffer.bytesused);
  }
  // Damaged pictures return their buffer too; otherwise the driver would run out of buffers to
  // fill.
  xioctl(fd, VIDIOC_QBUF, &buffer);
  return good;
}

// Stops the stream before unmapping its buffers and closing the descriptor. The negative
// descriptor left behind makes a repeated call do nothing.
void ofV4L2Camera::close() {
  if (fd < 0) return;
  if (streaming) {
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    xioctl(fd, VIDIOC_STREAMOFF, &type);
    streaming = false;
  }
  for (auto &buffer : buffers) munmap(buffer.start, buffer.length);
  buffers.clear();
  ::close(fd);
  fd = -1;
}
