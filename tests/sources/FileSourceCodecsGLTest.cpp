/*
 * Writes a twelve-frame movie for every pairing of five codecs and three frame rates, and checks
 * the size, duration and first picture its file source reports. Each movie goes to a temporary
 * folder, its source joins the service and is polled until a picture shows, and the source is
 * removed before the next pairing.
 */
#include "sources/FileSource.h"
#include "sources/VideoSourceService.h"
#include "support/CodecMovie.h"
#include "support/GraphGLTest.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

class FileSourceCodecs : public GraphGLTest {};

// Movies as cameras, phones and editors write them, at an odd size and three common rates.
TEST_F(FileSourceCodecs, EveryCommonCodecPlaysWithItsFirstFrameAndDuration) {
  struct Codec {
    const char *file;
    const char *encoder;
  };
  // A fraction, because 60000/1001 (about 59.94 frames a second) has no exact decimal form.
  struct Rate {
    int num, den;
  };
  const int Frames = 12;
  TempFolder folder;
  for (auto codec : {Codec{"h264.mp4", "libx264"}, Codec{"mpeg4.mp4", "mpeg4"}, Codec{"vp9.webm", "libvpx-vp9"},
                     Codec{"prores.mov", "prores_ks"}, Codec{"mjpeg.avi", "mjpeg"}}) {
    for (auto rate : {Rate{25, 1}, Rate{30, 1}, Rate{60000, 1001}}) {
      // Whole division still keeps the names apart: 25, 30 and, for 60000/1001, 59, as in
      // 59-h264.mp4.
      std::string name = std::to_string(rate.num / rate.den) + "-" + codec.file;
      SCOPED_TRACE(name);
      std::string path = folder.path() + "/" + name;
      ASSERT_TRUE(writeCodecMovie(path, codec.encoder, 638, 358, rate.num, rate.den, Frames));

      auto source = std::static_pointer_cast<FileSource>(
          VideoSourceService::getService()->makeFileVideoSource(name, path, name, 0, 0, 0));
      VideoSourceService::getService()->addVideoSource(source, name, 0);
      ASSERT_TRUE(source->player.isLoaded());
      EXPECT_EQ(source->player.getWidth(), 638);
      EXPECT_EQ(source->player.getHeight(), 358);
      // Allows one and a half frames either way: at 25 frames a second that is 0.48 s give or take
      // 0.06 s.
      EXPECT_NEAR(source->player.getDuration(), double(Frames) * rate.den / rate.num, 1.5 * rate.den / rate.num);

      Rgba first = {0, 0, 0, 255};
      // Each poll runs saveFrame() again, since decoding may lag behind; a level under 20 counts
      // as no picture yet.
      waitUntil([&] {
        source->saveFrame();
        first = readPixel(*source->fbo, Width / 2, Height / 2);
        return first[0] >= 20;
      });
      EXPECT_NEAR(first[0], codecMovieLevel(0), 4) << "the first frame";
      VideoSourceService::getService()->removeVideoSource(name);
    }
  }
}
