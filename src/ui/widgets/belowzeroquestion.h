#pragma once

#include "common/result.h"
#include "services/belowzero.h"

#include <functional>

class QWidget;

namespace qv {

// Runs a delete that, where the store forbids negative stock, needs the person's word before
// it leaves a warehouse below zero: asked once, in the core's words, and run again with the
// consent on Yes. On No nothing has changed and the answer is a silent refusal.
Result<int> deleteAskingBelowZero(QWidget *parent, const std::function<Result<int>(BelowZeroConsent)> &remove);

} // namespace qv
