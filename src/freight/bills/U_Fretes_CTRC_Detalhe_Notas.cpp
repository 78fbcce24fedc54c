// The page of the invoices a freight bill carries: the list, its buttons and
// the rules of its rows.
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "freight/bills/U_Frete_CTRC_Nota.h"
#include "freight/bills/U_Fretes_CTRC.h"
#include "freight/bills/U_Fretes_CTRC_Detalhe.h"
#include "freight/bills/detail/Consultas.h"
#include "freight/bills/detail/Telas.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using freight_detail::Numero;
using freight_detail::Texto;
using vcl::Make;

namespace {

// The columns the invoice's insert and update write.
const char* const kColunasNota[] = {"ID_FRETE_CTRC_NOTA", "ID_FRETE_CTRC", "MODELO_NF", "NOTA_FISCAL_PROPRIA",
                                    "SEQUENCIAL_NOTA_SAIDA", "NUMERO_DOCUMENTO", "SERIE", "DATA_EMISSAO",
                                    "CODIGO_NATUREZA_OPERACAO", "BASE_CALCULO_ICMS", "VALOR_ICMS",
                                    "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_PRODUTOS", "VALOR_TOTAL_NF",
                                    "CHAVE_ACESSO_NFE"};

void MontaGravacaoNota(db::TUpdateSQL& upd) {
    std::string colunas, valores, atribuicoes;
    for (const char* c : kColunasNota) {
        const std::string sep = colunas.empty() ? "" : ", ";
        colunas += sep + c;
        valores += sep + ":" + c;
        atribuicoes += sep + c + " = :" + c;
    }
    upd.InsertSQL().Add("insert into KORVA_PEC.FRETE_CTRC_NOTA");
    upd.InsertSQL().Add("  (" + colunas + ")");
    upd.InsertSQL().Add("values");
    upd.InsertSQL().Add("  (" + valores + ")");
    upd.ModifySQL().Add("update KORVA_PEC.FRETE_CTRC_NOTA");
    upd.ModifySQL().Add("set");
    upd.ModifySQL().Add("  " + atribuicoes);
    upd.ModifySQL().Add("where");
    upd.ModifySQL().Add("  ID_FRETE_CTRC_NOTA = :OLD_ID_FRETE_CTRC_NOTA");
    upd.DeleteSQL().Add("delete from KORVA_PEC.FRETE_CTRC_NOTA");
    upd.DeleteSQL().Add("where");
    upd.DeleteSQL().Add("  ID_FRETE_CTRC_NOTA = :OLD_ID_FRETE_CTRC_NOTA");
}

}  // namespace

void TF_Fretes_CTRC_Detalhe::CriaNotasTransportadas() {
    using namespace vcl;
    using Self = TF_Fretes_CTRC_Detalhe;
    Q_FreteCTRCNota = freight_detail::Consulta(
        this, "Q_FreteCTRCNota",
        {"SELECT T.*,", "DECODE(T.NOTA_FISCAL_PROPRIA, 1, 'PRÓPRIA',0 ,'TERCEIROS') NF_PROPRIA_DESCRICAO,",
         "DECODE(T.MODELO_NF, '55', 'NFe', 'NF Modelo 1A')MODELO_DESCRICAO,", "N.CHAVE_ACESSO",
         "FROM KORVA_PEC.FRETE_CTRC_NOTA T,", "KORVA_NFE.NOTA_FISCAL N",
         "WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA(+)", "AND T.ID_FRETE_CTRC = :ID_FRETE_CTRC"});
    Q_FreteCTRCNota->ParamByName("ID_FRETE_CTRC").DataType = db::ftFloat;
    Q_FreteCTRCNota->SetCachedUpdates(true);
    UpdFreteCTRCNota = Make<db::TUpdateSQL>(this, "UpdFreteCTRCNota").Get();
    MontaGravacaoNota(*UpdFreteCTRCNota);
    Q_FreteCTRCNota->SetUpdateObject(UpdFreteCTRCNota);
    DS_Frete_CTRC_Nota = Make<db::TDataSource>(this, "DS_Frete_CTRC_Nota").Get();
    DS_Frete_CTRC_Nota->SetDataSet(Q_FreteCTRCNota);
    Q_FreteCTRCNota->AfterInsert = rtl::Bind(this, &Self::Q_FreteCTRCNotaAfterInsert);
    Q_FreteCTRCNota->AfterOpen = rtl::Bind(this, &Self::Q_FreteCTRCNotaAfterOpen);
    Q_FreteCTRCNota->BeforePost = rtl::Bind(this, &Self::Q_FreteCTRCNotaBeforePost);

    TabSheet3 = Make<TTabSheet>(this, PageControl1, "TabSheet3").Caption("&Nota Fiscal Transportada").Get();
    GroupBox_Notas = Make<TGroupBox>(this, TabSheet3, "GroupBox_Notas")
                         .Caption("Dados Notas Fiscais Transportadas")
                         .Align(alClient)
                         .Get();
    PanelButton = Make<TPanel>(this, GroupBox_Notas, "PanelButton").Align(alRight).Width(34).Get();
    auto botao = [&](const char* nome, const char* hint, int y) {
        TSpeedButton* b = Make<TSpeedButton>(this, PanelButton, nome).Bounds(4, y, 26, 26).Get();
        b->Hint = hint;
        b->ShowHint = true;
        return b;
    };
    B_Adiciona = botao("B_Adiciona", "Inclui Itens Pedido", 4);
    B_Altera = botao("B_Altera", "Altera Itens Pedido", 32);
    B_Exclui = botao("B_Exclui", "Exclui Itens Pedido", 60);
    DBGrid_Notas = Make<TDBGrid>(this, GroupBox_Notas, "DBGrid_Notas").Align(alClient).Get();
    DBGrid_Notas->SetDataSource(DS_Frete_CTRC_Nota);
    freight_detail::Colunas(*DBGrid_Notas, {{"NF_PROPRIA_DESCRICAO", "Tipo Nota", 70},
                                            {"CHAVE_ACESSO_NFE", "Chave de Acesso", 330},
                                            {"SERIE", "Série", 40},
                                            {"MODELO_DESCRICAO", "Espécie", 90},
                                            {"NUMERO_DOCUMENTO", "Documento", 70},
                                            {"DATA_EMISSAO", "Data Emissão", 80},
                                            {"VALOR_TOTAL_NF", "Total Produtos", 90},
                                            {"BASE_CALCULO_ICMS", "Total Nota", 90},
                                            {"CODIGO_NATUREZA_OPERACAO", "CFOP", 50}});
    B_Adiciona->OnClick = rtl::Bind(this, &Self::B_AdicionaClick);
    B_Altera->OnClick = rtl::Bind(this, &Self::B_AlteraClick);
    B_Exclui->OnClick = rtl::Bind(this, &Self::B_ExcluiClick);
    F_Nota = new TF_Frete_CTRC_Nota(this, DS_Frete_CTRC_Nota);
}

void TF_Fretes_CTRC_Detalhe::AbreNotas() {
    Q_FreteCTRCNota->Close();
    Q_FreteCTRCNota->ParamByName("ID_FRETE_CTRC").SetAsFloat(Numero(Q(), "ID_FRETE_CTRC"));
    Q_FreteCTRCNota->Open();
}

// A new bill is stored, with all its checks, before its first invoice.
void TF_Fretes_CTRC_Detalhe::B_AdicionaClick(rtl::TObject*) {
    db::TQuery& q = Q();
    if (q.State() == db::dsEdit || q.State() == db::dsInsert) {
        Grava();
        if (q.State() != db::dsEdit) q.Edit();
    }
    F_Nota->NovoRegistro(Q_FreteCTRCNota);
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::B_AlteraClick(rtl::TObject*) {
    F_Nota->AlteraRegistro(Q_FreteCTRCNota);
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::B_ExcluiClick(rtl::TObject*) {
    F_Nota->ExcluiRegistro(Q_FreteCTRCNota);
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::Q_FreteCTRCNotaAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("MODELO_NF").SetAsString("55");
    DataSet.FieldByName("NOTA_FISCAL_PROPRIA").SetAsFloat(1);
    DataSet.FieldByName("ID_FRETE_CTRC_NOTA").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_PEC.SQ_FRETE_CTRC_NOTA"));
    DataSet.FieldByName("ID_FRETE_CTRC").SetAsFloat(Numero(Q(), "ID_FRETE_CTRC"));
}

void TF_Fretes_CTRC_Detalhe::Q_FreteCTRCNotaAfterOpen(db::TDataSet& DataSet) {
    for (const char* c : {"BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_PRODUTOS",
                          "VALOR_TOTAL_NF"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(c))) f->DisplayFormat = ",0.00";
}

// All the invoices of a bill share the model of the stored ones.
void TF_Fretes_CTRC_Detalhe::Q_FreteCTRCNotaBeforePost(db::TDataSet& DataSet) {
    const std::string modelo = Texto(DataSet, "MODELO_NF");
    if (modelo == "1A") DataSet.FieldByName("NOTA_FISCAL_PROPRIA").SetAsFloat(0);
    auto q = freight_detail::Nova({" SELECT /*PRG# 5129*/ T.MODELO_NF,   ",
                                   "        DECODE(T.MODELO_NF, '55', 'NFe', 'NF Modelo 1A')MODELO_DESCRICAO",
                                   "   FROM KORVA_PEC.FRETE_CTRC_NOTA T", "  WHERE T.ID_FRETE_CTRC = :ID_FRETE_CTRC"});
    q->ParamByName("ID_FRETE_CTRC").DataType = db::ftFloat;
    q->ParamByName("ID_FRETE_CTRC").SetAsFloat(Numero(DataSet, "ID_FRETE_CTRC"));
    q->Open();
    if (q->IsEmpty() || Texto(*q, "MODELO_NF") == modelo) return;
    vcl::MessageDlg("Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) cadastras com a "
                    "espécie " +
                        Texto(*q, "MODELO_DESCRICAO") + "!" + "\r" +
                        "Somente é possível inserir notas com a mesma espécie.",
                    vcl::mtError, {vcl::mbOK});
    rtl::Abort();
}
