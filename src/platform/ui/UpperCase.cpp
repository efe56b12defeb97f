#include "platform/ui/UpperCase.h"

#include <QLineEdit>
#include <QValidator>

namespace {
// A validator may rewrite the text it checks; the edit then shows the rewritten text.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};
} // namespace

void setUpperCase(QLineEdit *edit)
{
    edit->setValidator(new UpperCaseValidator(edit));
}
