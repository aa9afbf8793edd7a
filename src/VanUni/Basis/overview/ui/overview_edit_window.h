#pragma once

/**
 * An overview `Base` with its edit window `EditWindow`, made on first use with the overview's
 * session and database `m_connection`; with `KeepsFormState` the edit window keeps its size and
 * place.
 */
template <class Base, class EditWindow, bool KeepsFormState>
class OverviewWithEditWindow : public Base
{
public:
    EditWindow *Edit()
    {
        if (!m_edit) {
            m_edit = new EditWindow(this->session(), this, this->m_connection);
            if constexpr (KeepsFormState)
                m_edit->LoadFormState(true);
        }
        return m_edit;
    }

protected:
    using Base::Base;

private:
    EditWindow *m_edit = nullptr;
};
