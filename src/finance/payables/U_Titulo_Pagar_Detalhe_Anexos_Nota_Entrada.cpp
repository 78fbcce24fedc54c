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
    // The note's own files, then those of its titles linked directly (a note
    // without due-date rows whose title no cattle settlement pays), through
    // the note's due dates and through a cattle settlement of the note.
    Q_NotaEntradaAnexos = NovaConsulta(
        this, "Q_NotaEntradaAnexos",
        {"SELECT 'N' TIPO, 'Nota Entrada' ORIGEM, NA.DESCRICAO, NA.NOME_ARQUIVO, NA.ID_NOTA_ENTRADA_ANEXOS,",
         "       NA.SEQUENCIAL_NOTA_ENTRADA, NA.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO",
         "  FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS NA",
         " WHERE NA.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
         "UNION ALL",
         "SELECT 'T' TIPO, 'Título' || ' - ' || TP.NUMERO_TITULO ORIGEM, TA.DESCRICAO, TA.NOME_ARQUIVO,",
         "       NULL ID_NOTA_ENTRADA_ANEXOS, TP.SEQUENCIAL_NOTA_ENTRADA, TA.ID_TITULO_PAGAR_ANEXOS ID_ANEXO",
         "  FROM KORVA_FIN.TITULO_PAGAR TP, KORVA_FIN.TITULO_PAGAR_ANEXOS TA",
         " WHERE TA.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR",
         "   AND TP.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
         "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN",
         "                    WHERE VN.SEQUENCIAL_NOTA_ENTRADA = TP.SEQUENCIAL_NOTA_ENTRADA)",
         "   AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO AF",
         "                    WHERE AF.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR)",
         "UNION ALL",
         "SELECT 'T' TIPO, 'Título' || ' - ' || TP.NUMERO_TITULO ORIGEM, TA.DESCRICAO, TA.NOME_ARQUIVO,",
         "       NULL ID_NOTA_ENTRADA_ANEXOS, VN.SEQUENCIAL_NOTA_ENTRADA, TA.ID_TITULO_PAGAR_ANEXOS ID_ANEXO",
         "  FROM KORVA_MAT.VENCIMENTOS_NOTA VN, KORVA_FIN.TITULO_PAGAR TP, KORVA_FIN.TITULO_PAGAR_ANEXOS TA",
         " WHERE TP.SEQUENCIAL_TITULO_PAGAR = VN.SEQUENCIAL_TITULO_PAGAR",
         "   AND TA.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR",
         "   AND VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
         "UNION ALL",
         "SELECT 'T' TIPO, 'Título' || ' - ' || TP.NUMERO_TITULO ORIGEM, TA.DESCRICAO, TA.NOME_ARQUIVO,",
         "       NULL ID_NOTA_ENTRADA_ANEXOS, AN.SEQUENCIAL_NOTA_ENTRADA, TA.ID_TITULO_PAGAR_ANEXOS ID_ANEXO",
         "  FROM KORVA_PEC.ACERTO_NOTA_FISCAL AN, KORVA_PEC.ACERTO A, KORVA_PEC.ACERTO_FORMA_PAGAMENTO AF,",
         "       KORVA_FIN.TITULO_PAGAR TP, KORVA_FIN.TITULO_PAGAR_ANEXOS TA",
         " WHERE A.ID_ACERTO = AN.ID_ACERTO",
         "   AND AF.ID_ACERTO = A.ID_ACERTO",
         "   AND TP.SEQUENCIAL_TITULO_PAGAR = AF.SEQUENCIAL_TITULO_PAGAR",
         "   AND TA.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR",
         "   AND AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"});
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
    cxGridAnexos->OnCellClick = [this](vcl::TColumn* Column) {
        if (Column && Column->FieldName == "NOME_ARQUIVO") AbreArquivo();
    };
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::Abre(const rtl::Variant& SequencialNotaEntrada) {
    Q_NotaEntradaAnexos->Close();
    Vincula(*Q_NotaEntradaAnexos, {{"SEQUENCIAL_NOTA_ENTRADA", SequencialNotaEntrada}});
    Q_NotaEntradaAnexos->Open();
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreArquivo() {
    db::TQuery& a = *Q_NotaEntradaAnexos;
    if (!a.Active() || a.IsEmpty()) return;
    const bool nota = a.FieldByName("TIPO").AsString() == "N";
    try {
        const rtl::Variant id = a.FieldByName("ID_ANEXO").Value();
        auto r = nota ? payables_detail::Abre({"SELECT NOME_ARQUIVO, ARQUIVO FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS",
                                               " WHERE ID_NOTA_ENTRADA_ANEXOS = :ID_ANEXO"},
                                              {{"ID_ANEXO", id}})
                      : payables_detail::Abre({"SELECT NOME_ARQUIVO, ARQUIVO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS",
                                               " WHERE ID_TITULO_PAGAR_ANEXOS = :ID_ANEXO"},
                                              {{"ID_ANEXO", id}});
        if (r->IsEmpty() || r->FieldByName("NOME_ARQUIVO").AsString().empty()) return;
        // The stored name goes through the same rule as the title's files,
        // so no stored name can leave the attachments' folder.
        GravaEAbreAnexo(r->FieldByName("NOME_ARQUIVO").AsString(), r->FieldByName("ARQUIVO").Value());
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
    }
}

namespace U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada {

void Mostra(const rtl::Variant& SequencialNotaEntrada) {
    auto f = std::make_unique<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(nullptr);
    f->Abre(SequencialNotaEntrada);
    if (f->Q_NotaEntradaAnexos->IsEmpty()) {
        vcl::MessageDlg("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.", vcl::mtWarning, vcl::mbOK);
        return;
    }
    f->ShowModal();
}

}  // namespace U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada
