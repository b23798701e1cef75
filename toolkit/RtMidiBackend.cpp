/*
 * Wraps one RtMidi input or output, picked by the constructor; the other pointer stays null, and
 * the port methods branch on which one is set. Incoming messages reach the receiver member through
 * its address, handed to RtMidi as user data. That member may therefore change only while the port
 * is closed.
 */
#include "RtMidiBackend.h"

#include "ofLog.h"

#include <rtmidi/RtMidi.h>
#include <stdexcept>

namespace {
// With a callback set RtMidi reports its errors here instead of throwing them.
void logError(RtMidiError::Type type, const std::string &text, void *) {
  if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING)
    ofLogWarning("RtMidi") << text;
  else
    ofLogError("RtMidi") << text;
}

void receive(double deltaSeconds, std::vector<unsigned char> *bytes, void *userData) {
  if (bytes && !bytes->empty()) (*static_cast<ofxMidiBackend::Receiver *>(userData))(deltaSeconds, *bytes);
}
} // namespace

RtMidiBackend::RtMidiBackend(Direction direction, const std::string &clientName) {
  try {
    if (direction == Direction::In) {
      in = std::make_unique<RtMidiIn>(RtMidi::UNSPECIFIED, clientName);
      // Set only after construction, so a failure to reach the MIDI service still throws and
      // becomes the runtime_error below.
      in->setErrorCallback(logError);
    } else {
      out = std::make_unique<RtMidiOut>(RtMidi::UNSPECIFIED, clientName);
      out->setErrorCallback(logError);
    }
  } catch (const RtMidiError &error) {
    throw std::runtime_error(error.getMessage());
  }
}

// The receiver member is destroyed before the RtMidi input, so the receive thread must have
// stopped by then.
RtMidiBackend::~RtMidiBackend() { closePort(); }

unsigned int RtMidiBackend::getPortCount() { return in ? in->getPortCount() : out->getPortCount(); }

std::string RtMidiBackend::getPortName(unsigned int port) { return in ? in->getPortName(port) : out->getPortName(port); }

bool RtMidiBackend::openPort(unsigned int port, Receiver newReceiver) {
  if (out) {
    out->openPort(port);
    return out->isPortOpen();
  }
  closePort();
  receiver = std::move(newReceiver);
  in->setCallback(receive, &receiver);
  in->openPort(port);
  return in->isPortOpen();
}

void RtMidiBackend::closePort() {
  // Closing stops RtMidi's receive thread before it returns.
  if (out) {
    out->closePort();
    return;
  }
  in->closePort();
  // RtMidi warns when cancelCallback finds none set, as before the first opening.
  if (receiver) {
    in->cancelCallback();
    receiver = nullptr;
  }
}
