#include "frontends/sdl/view_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewGeometry, FitsTheLargestCentred4By3PictureAndPrescalesByWholePixels) {
  struct Case {
    int windowWidth, windowHeight, sourceWidth;
    sdl_frontend::ViewRect destination;
    int prescaleX, prescaleY;
  };
  const Case cases[] = {
      {960, 720, 320, {0, 0, 960, 720}, 3, 4},        // 720 rows of 200: 3.6, enlarged to 4
      {1920, 1080, 320, {240, 0, 1440, 1080}, 5, 6},  // black bars left and right
      {800, 1000, 320, {0, 200, 800, 600}, 3, 3},     // black bars above and below
      {640, 480, 640, {0, 0, 640, 480}, 1, 3},        // the text screen is 640 wide
      {100, 50, 320, {17, 0, 66, 49}, 1, 1},          // never below one pixel a pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight);
    const auto view = sdl_frontend::fitView(c.windowWidth, c.windowHeight, c.sourceWidth, 200);
    EXPECT_EQ(view.destination.x, c.destination.x);
    EXPECT_EQ(view.destination.y, c.destination.y);
    EXPECT_EQ(view.destination.width, c.destination.width);
    EXPECT_EQ(view.destination.height, c.destination.height);
    EXPECT_EQ(view.prescaleX, c.prescaleX);
    EXPECT_EQ(view.prescaleY, c.prescaleY);
  }
  EXPECT_EQ(sdl_frontend::fitView(20000, 15000, 320, 200, 4096).prescaleX, 12);
}

}  // namespace
