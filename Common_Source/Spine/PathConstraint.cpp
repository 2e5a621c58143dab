#include "Constraint.h"

#include "Skeleton.h"

// Placing bones along paths follows in the next change; until then path
// constraints are read but leave the bones as they are.
void spPathConstraint_apply(spPathConstraint*)
{
}
