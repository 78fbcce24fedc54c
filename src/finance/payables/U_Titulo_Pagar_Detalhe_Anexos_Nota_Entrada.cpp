/*
 * Shows the files belonging to an inbound note in a read-only grid and opens the one clicked.
 * Mostra builds the form for a single call, has it run its query for the given note, and shows it
 * only when the query returns rows. A click on the file name column hands the current row's type
 * and key to AbreAnexoNotaEntrada.
 */
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include <memory>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/detail/Anexos.h"
#include "finance/payables/detail/Consultas.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

using namespace payables_detail;
using vcl::Make;

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(rtl::TComponent* AOwner)
    : TF_Single_Form(AOwner) {
    SetName("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada");
    SetCaption("Titulo Pagar Detalhe Anexos Nota Entrada");
    Width = 640;
    Height = 320;
    Q_NotaEntradaAnexos = NovaConsulta(this, "Q_NotaEntradaAnexos", {});
    Q_NotaEntradaAnexos->SQL().SetText(SqlAnexosNotaEntrada());
    DS_NotaEntradaAnexos = NovaFonte(this, "DS_NotaEntradaAnexos", Q_NotaEntradaAnexos);
    cxGridAnexos = Make<vcl::TDBGrid>(this, this, "cxGridAnexos").Align(vcl::alClient);
    cxGridAnexos->ReadOnly = true;
    cxGridAnexos->SetDataSource(DS_NotaEntradaAnexos);
    const char* colunas[][2] = {{"Origem", "ORIGEM"}, {"Descrição", "DESCRICAO"}, {"Arquivo", "NOME_ARQUIVO"}};
    for (auto& c : colunas) {
        vcl::TColumn* col = cxGridAnexos->Columns.Add();
        col->FieldName = c[1];
        col->Title.SetCaption(c[0]);
    }
    // Only the file name column acts as a link; clicks on the origin or the description do
    // nothing.
    cxGridAnexos->OnCellClick = [this](vcl::TColumn* Column) {
        if (Column && Column->FieldName == "NOME_ARQUIVO") AbreArquivo();
    };
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::Abre(const rtl::Variant& SequencialNotaEntrada) {
    // Closed before the parameter changes, so the reopening runs the query for the new note.
    Q_NotaEntradaAnexos->Close();
    Vincula(*Q_NotaEntradaAnexos, {{"SEQUENCIAL_NOTA_ENTRADA", SequencialNotaEntrada}});
    Q_NotaEntradaAnexos->Open();
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreArquivo() {
    db::TQuery& a = *Q_NotaEntradaAnexos;
    if (!a.Active() || a.IsEmpty()) return;
    // The type goes along with the key because the list mixes the note's files with those of its
    // titles.
    AbreAnexoNotaEntrada(a.FieldByName("TIPO").AsString(), a.FieldByName("ID_ANEXO").Value());
}

namespace U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada {

void Mostra(const rtl::Variant& SequencialNotaEntrada) {
    // Made without an owner, so the unique_ptr alone frees it, on the early return as well as
    // after the modal showing.
    auto f = std::make_unique<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(nullptr);
    f->Abre(SequencialNotaEntrada);
    if (f->Q_NotaEntradaAnexos->IsEmpty()) {
        vcl::MessageDlg("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.", vcl::mtWarning, vcl::mbOK);
        return;
    }
    f->ShowModal();
}

}  // namespace U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada
