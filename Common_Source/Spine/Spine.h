#pragma once
// The skeletal runtime: reads Spine 3.5 skeleton JSON and atlas text, poses
// skeletons and plays animations. C-style calls over C++ objects; every
// *_create has its *_dispose.
#include "Animation.h"
#include "AnimationState.h"
#include "Atlas.h"
#include "Attachment.h"
#include "Extension.h"
#include "Skeleton.h"
#include "SkeletonData.h"
#include "SkeletonJson.h"
