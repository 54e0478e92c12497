#pragma once
// TrailerController: keeps a trailer's wheel models on their physics wheels and brakes the trailer
// together with the vehicle that tows it (the CarController on the other end of its hitch).

#include <vector>

#include "behaviours/vehicle_records.h"
#include "platform/core/component.h"
#include "platform/physics/joint.h"

class TrailerController : public hr::Component {
public:
    std::vector<TrailerAxleInfo> trailerAxleInfos;
    float trailerBrakeTorque = 100000;  ///< N·m shared by all trailer wheels while the tractor brakes
    float axleNo = 0;                   ///< number of trailer wheels, set at start
    hr::Ref<hr::Joint> joint;           ///< the hitch (fixed or pivoting), found at start
    hr::Ref<hr::GameObject> tractor;    ///< the object at the other end of the hitch

    void onStart() override;
    void onFixedUpdate() override;
};
