#pragma once
// "Layout Nota Fiscal": the print layouts of the invoice categories that go
// onto pre-printed paper, and the paper form the printer is given before
// such a layout prints.
#include <string>

#include "foundation/C_EntryGrid5.h"

class TF_LayoutNotaFiscalDetalhe;

class TF_LayoutNotaFiscal : public TF_EntryGrid5 {
    VCL_CLASS(TF_LayoutNotaFiscal, TF_EntryGrid5)
public:
    explicit TF_LayoutNotaFiscal(rtl::TComponent* AOwner);

    TF_LayoutNotaFiscalDetalhe* Detalhe = nullptr;

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void MainTableAfterInsert(db::TDataSet& DataSet);
    void B_NovoClick(rtl::TObject* Sender);
    void B_AlteraClick(rtl::TObject* Sender);
    void B_ExcluiClick(rtl::TObject* Sender);

    // The form `FormName` of ax by ay whole centimetres defined on the
    // current printer (one of that name replaced) and made its paper, so the
    // layout printed next goes out on it; nothing without an installed
    // printer.
    void SetCustomForm(const std::string& FormName, int ax, int ay);
    // A form the current printer already has made its paper.
    void SetFormToPrinter(const std::string& FormName);

    // The current printer the forms above are given to: the system's
    // default queue. A layout's job takes its paper from here, whichever
    // queue the job itself goes to.
    static const std::string ImpressoraAtual;
};

extern TF_LayoutNotaFiscal* F_LayoutNotaFiscal;
