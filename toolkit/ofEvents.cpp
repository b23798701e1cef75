/*
 * Holds the process's one set of core events, built on first use.
 */
#include "ofEvents.h"

ofCoreEvents &ofEvents() {
  static ofCoreEvents events;
  return events;
}
