#pragma once

#include <QString>

namespace nookly {

// The data volume's name as the system shows it, or "Main disk" when the
// system only knows it by its path.
QString diskName(const QString& mountPoint);

} // namespace nookly
