// The plan of a level: the level seen from above, north (-Y) up, fitted into
// 1024 pixels. Rooms are shaded by floor height, solid walls and portals
// drawn in two colours, rooms numbered, lifts hatched, the start an arrow,
// and each message of the checker circled where it points, with its line
// number. A file that does not read is drawn as far as its lines go.
#pragma once
#include <string_view>
#include <vector>

#include "hosts/plan/plan_raster.h"
#include "world/level_check.h"

constexpr int PlanSize = 1024;  // the longer side of the picture
constexpr int PlanMargin = 40;

constexpr PlanColour PlanPaper{250, 249, 244};
constexpr PlanColour PlanSolidWall{25, 25, 30};
constexpr PlanColour PlanPortal{0, 150, 255};
constexpr PlanColour PlanStart{0, 165, 60};
constexpr PlanColour PlanLift{150, 60, 200};
constexpr PlanColour PlanError{225, 20, 20};
constexpr PlanColour PlanWarning{245, 130, 0};
constexpr PlanColour PlanDoor{150, 85, 30};
constexpr PlanColour PlanSwitch{230, 30, 160};
constexpr PlanColour PlanSky{140, 200, 245};
constexpr PlanColour PlanThing{30, 110, 50};

// Where a point of the ground lands in the picture: X to the right and Y
// downward, as the viewer sees the ground when facing north (towards -Y) with
// X growing to the right, so that the plan is not the mirror of the view.
struct PlanView {
  double MinX = 0, MinY = 0, Scale = 1;
  int Height = 0;
  PlanPoint ToPixel(double x, double y) const {
    return {PlanMargin + (x - MinX) * Scale, PlanMargin + (y - MinY) * Scale};
  }
};

PlanRaster DrawLevelPlan(std::string_view text, const std::vector<LevelMessage>& messages, PlanView* view = nullptr);
