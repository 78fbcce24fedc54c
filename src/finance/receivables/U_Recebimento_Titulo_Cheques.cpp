// The pre-dated cheques of a write-off of the cheque kind: the list of the
// cheques entered since the write-off began, their table columns, the
// defaults of a new cheque and the keys resolved before one is stored.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Cheque.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace rd = receivables_detail;

void TF_Recebimento_Titulo::LigaCheques() {
    // Dates go in as days; an empty collection number is stored as 0 on
    // insert. The company, local company and receiving account are set
    // once, when the cheque is entered.
    UpdateSQL3->InsertSQL().SetText(
        "INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_COBRANCA, CODIGO_CLIENTE, CODIGO_EMPENHO,\n"
        "  CODIGO_TIPO_BAIXA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, TIPO_PESSOA, CPF, VALOR, DATA,\n"
        "  VENCIMENTO_ORIGINAL, VENCIMENTO, DATA_DEVOLUCAO, NUMERO_COBRANCA, ACRESCIMO, DESCONTO, CODIGO_EMPRESA,\n"
        "  SEQUENCIAL_AGENCIA, PORTADOR, CODIGO_REPRESENTANTE, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_CONTA_CORRENTE,\n"
        "  SEQUENCIAL_ESPECIE_TITULO, CODIGO_BARRA)\n"
        "VALUES (:SEQUENCIAL_CHEQUE_PRE, :SEQUENCIAL_COBRANCA, :CODIGO_CLIENTE, :CODIGO_EMPENHO, :CODIGO_TIPO_BAIXA,\n"
        "  :CODIGO_BANCO, :CODIGO_AGENCIA, :NUMERO_CONTA, :NUMERO_CHEQUE, :TIPO_PESSOA, :CPF, :VALOR, TRUNC(:DATA),\n"
        "  TRUNC(:VENCIMENTO_ORIGINAL), TRUNC(:VENCIMENTO), TRUNC(:DATA_DEVOLUCAO),\n"
        "  DECODE(:NUMERO_COBRANCA,NULL,0,:NUMERO_COBRANCA), :ACRESCIMO, :DESCONTO, :CODIGO_EMPRESA, :SEQUENCIAL_AGENCIA,\n"
        "  :PORTADOR, :CODIGO_REPRESENTANTE, :CODIGO_EMPRESA_LOCAL, :SEQUENCIAL_CONTA_CORRENTE,\n"
        "  :SEQUENCIAL_ESPECIE_TITULO, :CODIGO_BARRA)");
    UpdateSQL3->ModifySQL().SetText(
        "UPDATE KORVA_FIN.CHEQUE_PRE SET SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE,\n"
        "  SEQUENCIAL_COBRANCA = :SEQUENCIAL_COBRANCA, CODIGO_CLIENTE = :CODIGO_CLIENTE, CODIGO_EMPENHO = :CODIGO_EMPENHO,\n"
        "  CODIGO_TIPO_BAIXA = :CODIGO_TIPO_BAIXA, CODIGO_BANCO = :CODIGO_BANCO, CODIGO_AGENCIA = :CODIGO_AGENCIA,\n"
        "  NUMERO_CONTA = :NUMERO_CONTA, NUMERO_CHEQUE = :NUMERO_CHEQUE, TIPO_PESSOA = :TIPO_PESSOA, CPF = :CPF,\n"
        "  VALOR = :VALOR, DATA = TRUNC(:DATA), VENCIMENTO_ORIGINAL = TRUNC(:VENCIMENTO_ORIGINAL),\n"
        "  VENCIMENTO = TRUNC(:VENCIMENTO), DATA_DEVOLUCAO = TRUNC(:DATA_DEVOLUCAO), NUMERO_COBRANCA = :NUMERO_COBRANCA,\n"
        "  ACRESCIMO = :ACRESCIMO, DESCONTO = :DESCONTO, SEQUENCIAL_AGENCIA = :SEQUENCIAL_AGENCIA, PORTADOR = :PORTADOR,\n"
        "  CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE, SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO,\n"
        "  CODIGO_BARRA = :CODIGO_BARRA\n"
        " WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE");
    UpdateSQL3->DeleteSQL().SetText(
        "DELETE FROM KORVA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE");
    Q_Cheque_Pre->BeforeInsert = [this](db::TDataSet& ds) { Q_Cheque_PreBeforeInsert(ds); };
    Q_Cheque_Pre->AfterInsert = [this](db::TDataSet& ds) { Q_Cheque_PreAfterInsert(ds); };
    Q_Cheque_Pre->BeforePost = [this](db::TDataSet& ds) { Q_Cheque_PreBeforePost(ds); };
    Q_Cheque_Pre->AfterOpen = [this](db::TDataSet& ds) { Q_Cheque_PreAfterOpen(ds); };
}

// Every cheque takes its key from one sequence, so a key drawn now lies
// above every cheque entered before this write-off, even on the same day.
void TF_Recebimento_Titulo::AbreCheques() {
    const double ultima = rd::Linha({"select korva_fin.sq_cheque_pre.nextval sequence from dual"}, {}).Numero("SEQUENCE");
    db::TQuery& c = *Q_Cheque_Pre;
    c.Close();
    c.SQL().SetText(sql_anterior_cheque);
    c.ParamByName("ultima_sequence").SetAsInteger(int64_t(ultima));
    c.ParamByName("DATA").SetAsDateTime(DataBase->Date());
    c.Open();
}

void TF_Recebimento_Titulo::Q_Cheque_PreBeforeInsert(db::TDataSet& ds) {
    v_total_cheques_inserido = 0;
    if (ds.IsEmpty()) return;
    for (ds.First(); !ds.Eof(); ds.Next()) v_total_cheques_inserido += 1;
}

void TF_Recebimento_Titulo::Q_Cheque_PreAfterInsert(db::TDataSet& ds) {
    ds.FieldByName("TIPO_PESSOA").SetAsString("F");
    const int empresa = EmpresaLocal();
    ds.FieldByName("CODIGO_EMPRESA").SetAsInteger(empresa);
    ds.FieldByName("CODIGO_EMPRESA_LOCAL").SetAsInteger(empresa);
    ds.FieldByName("NUMERO_COBRANCA").SetAsInteger(0);
    ds.FieldByName("DATA").SetAsDateTime(DataBase->Date());
    ds.FieldByName("SEQUENCIAL_CHEQUE_PRE").SetAsFloat(U_KORVA::RetornaSequencia("korva_fin.sq_cheque_pre"));
    ds.FieldByName("CODIGO_REPRESENTANTE").SetValue(Q_Recebimento_Titulo->FieldByName("CODIGO_REPRESENTANTE").Value());
    if (F_Recebimento_Titulo_Cheque) {
        vcl::TEdit* conta = F_Recebimento_Titulo_Cheque->Edit3;
        rd::Linha c({"select C.sequencial_conta_corrente", "from korva_fin.conta_corrente C", "where C.numero_conta = :conta"},
                    {{"conta", rtl::Variant(conta->Text())}});
        if (c.Vazia()) {
            vcl::MessageDlg("Número de Conta Corrente Inválido !", vcl::mtError, vcl::TMsgDlgButtons{vcl::mbOK});
            if (conta->CanFocus()) conta->SetFocus();
            // The new row goes, and with it every cheque not yet stored.
            Q_Cheque_Pre->CancelUpdates();
            rtl::Abort();
        }
        ds.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(c.Numero("SEQUENCIAL_CONTA_CORRENTE"));
    }
    rd::Linha e({"SELECT e.codigo_especie, e.descricao", "  FROM korva_fin.parametros p,", "       korva_fin.especie_titulo e",
                 " WHERE p.sequencial_especie_cheque = e.sequencial_especie_titulo", "   AND p.codigo_empresa = :empresa"},
                {{"empresa", rtl::Variant(rd::Numero(ds.FieldByName("CODIGO_EMPRESA")))}});
    ds.FieldByName("CODIGO_ESPECIE").SetAsString(e.Vazia() ? std::string() : e.Texto("CODIGO_ESPECIE"));
    ds.FieldByName("DESCRICAO_ESPECIE").SetAsString(e.Vazia() ? std::string() : e.Texto("DESCRICAO"));
}

void TF_Recebimento_Titulo::Q_Cheque_PreBeforePost(db::TDataSet& ds) {
    ds.FieldByName("SEQUENCIAL_AGENCIA")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.AGENCIA", "SEQUENCIAL_AGENCIA", "CODIGO_AGENCIA",
                                        "CODIGO_BANCO = " + rtl::IntToStr(int64_t(rd::Numero(ds.FieldByName("CODIGO_BANCO")))),
                                        ds.FieldByName("CODIGO_AGENCIA").Value()));
    ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "",
                                        ds.FieldByName("CODIGO_ESPECIE").Value()));
}

void TF_Recebimento_Titulo::Q_Cheque_PreAfterOpen(db::TDataSet& ds) {
    for (const char* c : {"VALOR", "VALOR_BAIXADO", "ACRESCIMO", "DESCONTO"})
        if (auto* f = dynamic_cast<db::TNumericField*>(ds.FindField(c))) f->DisplayFormat = "##,###,##0.00";
}
