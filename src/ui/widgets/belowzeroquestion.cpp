/*
 * Retries a delete with below-zero consent only when the first attempt was refused on
 * BelowZeroField and the person answers Yes to the core's own message. Any other result of the
 * first attempt is returned as it came.
 */
#include "widgets/belowzeroquestion.h"

#include "widgets/messages.h"

namespace qv {

Result<int> deleteAskingBelowZero(QWidget *parent, const std::function<Result<int>(BelowZeroConsent)> &remove)
{
    Result<int> first = remove(BelowZeroConsent::NotGiven);
    if (first.ok() || first.refusal().field != BelowZeroField)
        return first;
    if (!messages().ask(parent, first.refusal().message, QStringLiteral("删除"), true))
        return Refusal::notAllowed();
    return remove(BelowZeroConsent::Given);
}

} // namespace qv
