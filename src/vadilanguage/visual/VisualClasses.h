#pragma once

namespace rad {

// Makes every visual class a stored form may name creatable by that name. Calling it again does
// no harm.
void RegisterVisualClasses();

}  // namespace rad
