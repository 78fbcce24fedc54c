#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe = nullptr;

namespace {

db::TQuery* NovaConsulta(rtl::TComponent* owner, const char* nome, std::initializer_list<const char*> linhas) {
    auto* q = Make<db::TQuery>(owner, nome).Get();
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

template <class T>
T* Ligado(rtl::TComponent* owner, vcl::TWinControl* parent, const char* nome, const char* campo, int left, int top,
          int width) {
    T* c = Make<T>(owner, parent, nome).Bounds(left, top, width, 21).Get();
    c->SetDataSource(F_Titulo_Receber_Novo ? F_Titulo_Receber_Novo->DS_Titulo_Receber : nullptr);
    c->SetDataField(campo);
    return c;
}

db::TField& CampoTitulo(const char* nome) { return F_Titulo_Receber_Novo->Q_Titulo_Receber->FieldByName(nome); }

bool SemValor(const db::TField& f) { return f.IsNull() || rtl::Trim(f.AsString()).empty(); }

double NumeroDe(const db::TField& f) { return SemValor(f) ? 0 : f.AsFloat(); }

}  // namespace

TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Titulo_Receber_Novo_Detalhe");
    SetCaption("Detalhes do Título a Receber");
    Width = 900;
    Height = 620;
    ClearOnFree(F_Titulo_Receber_Novo_Detalhe);

    Q_Parametro = NovaConsulta(this, "Q_Parametro",
                           {"SELECT /*PRG #4050*/ P.* FROM KORVA_FIN.PARAMETROS P",
                            " WHERE P.CODIGO_EMPRESA = :codigo_empresa"});
    Q_ContaContabil = NovaConsulta(
        this, "Q_ContaContabil",
        {"SELECT /*PRG #4050*/ TMP.*, O.DESCRICAO",
         "  FROM (SELECT E.CODIGO_EMPENHO, C.POSSUI_CENTRO_CUSTO,",
         "               (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X",
         "                 WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,",
         "               CASE WHEN (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X",
         "                           WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) = 1",
         "                    THEN (SELECT MAX(X.CODIGO_OBJETO_CUSTO) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X",
         "                           WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) END CODIGO_OBJETO_CUSTO,",
         "               C.CODIGO_CONTA_CONTABIL, C.CONTA",
         "          FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL C",
         "         WHERE E.CODIGO_EMPENHO = C.CONTA",
         "           AND E.CODIGO_EMPENHO = :codigo_empenho",
         "           AND (C.CODIGO_EMPRESA = :codigo_empresa OR C.CODIGO_EMPRESA IN",
         "                (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F",
         "                  WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))) TMP",
         "  LEFT JOIN KORVA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = TMP.CODIGO_OBJETO_CUSTO"});

    b_parcela = Make<TSpeedButton>(this, ToolBar1, "b_parcela").Caption("G&erar Parcelas")
                    .Hint("Gera as parcelas do Título").ShowHint(true).Bounds(0, 0, 90, 36);

    Panel2 = Make<TPanel>(this, this, "Panel2").Align(alTop).Height(200).Set(&TPanel::BevelOuter, bvNone);
    DedureDBRadioGroup1 = Ligado<TDBRadioGroup>(this, Panel2, "DedureDBRadioGroup1", "ORIGEM", 8, 4, 140);
    DedureDBRadioGroup1->Height = 150;
    DedureDBRadioGroup1->SetCaption("Origem");
    Label_Local = Make<TLabel>(this, Panel2, "Label_Local").Caption("Local").Pos(160, 6);
    DBEdit11 = Ligado<TDBEdit>(this, Panel2, "DBEdit11", "CODIGO_EMPRESA_LOCAL", 240, 4, 60);
    b_Local = Make<TSpeedButton>(this, Panel2, "b_Local").Bounds(302, 4, 21, 21);
    Label_Empresa = Make<TLabel>(this, Panel2, "Label_Empresa").Caption("Empresa").Pos(160, 30);
    DBEdit30 = Ligado<TDBEdit>(this, Panel2, "DBEdit30", "CODIGO_EMPRESA", 240, 28, 60);
    b_empresa = Make<TSpeedButton>(this, Panel2, "b_empresa").Bounds(302, 28, 21, 21);
    Label_ObjetoCusto = Make<TLabel>(this, Panel2, "Label_ObjetoCusto").Caption("Objeto Custo").Pos(160, 54)
                            .Visible(false);
    DBEdit15 = Ligado<TDBEdit>(this, Panel2, "DBEdit15", "CODIGO_OBJETO_CUSTO", 240, 52, 60);
    DBEdit15->SetVisible(false);
    b_objeto_custo = Make<TSpeedButton>(this, Panel2, "b_objeto_custo").Bounds(302, 52, 21, 21).Visible(false);
    Label_Conta = Make<TLabel>(this, Panel2, "Label_Conta").Caption("Conta Corrente").Pos(160, 78);
    DBEdit17 = Ligado<TDBEdit>(this, Panel2, "DBEdit17", "NUMERO_CONTA", 240, 76, 100);
    Panel8 = Make<TPanel>(this, Panel2, "Panel8").Bounds(160, 104, 400, 44).Set(&TPanel::BevelOuter, bvNone);
    Label_Emissao = Make<TLabel>(this, Panel2, "Label_Emissao").Caption("Emissão").Pos(160, 156);
    DedureDBDateTimeEdit1 = Ligado<TDBDateEdit>(this, Panel2, "DedureDBDateTimeEdit1", "DATA_EMISSAO", 240, 154, 90);

    OnCreate = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe::FormCreate);
    DBEdit11->OnExit = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::FormCreate(rtl::TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    ImpressaoBoletoPelaTelaTituloReceber = false;
    vErroHomologacao = false;
    // The origins, with "Mensalidades" only where the academic module is on.
    vcl::TDBRadioGroup* g = DedureDBRadioGroup1;
    g->Items.Clear();
    g->Values.Clear();
    auto item = [g](const char* caption, const char* valor) {
        g->Items.Add(caption);
        g->Values.Add(valor);
    };
    item("Diversos", "D");
    item("Previsões", "P");
    item("Faturamento", "F");
    item("Contrato", "T");
    item("Adiantamento", "A");
    if (U_KORVA::Nvl(U_KORVA::RetornaConfiguracao("utiliza_academico"), 0).AsFloat() == 1) item("Mensalidades", "M");
    item("Conversão", "O");
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit(rtl::TObject*) {
    db::TQuery* q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    if (q->State() != db::dsEdit && q->State() != db::dsInsert) return;
    q->FieldByName("RAZAO_SOCIAL_EMPRESA_ORIGEM")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                                        q->FieldByName("CODIGO_EMPRESA_LOCAL").Value()));
}

// ---- the title's accounts ---------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::RecusaConta(const std::string& Mensagem) {
    PesquisarConta = true;
    vcl::MessageDlg(Mensagem, vcl::mtError, vcl::TMsgDlgButtons{vcl::mbOK});
    CampoTitulo("SEQUENCIAL_CONTA_CORRENTE").Clear();
    CampoTitulo("NOME_CONTA_CORRENTE").Clear();
    if (DBEdit17->CanFocus()) DBEdit17->SetFocus();
    rtl::Abort();
}

void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    new_banco = NumeroDe(CampoTitulo("CODIGO_BANCO"));
    new_conta = NumeroDe(CampoTitulo("SEQUENCIAL_CONTA_CORRENTE"));
    if (CampoTitulo("DATA_BAIXA").IsNull()) {
        const bool temNumero = !SemValor(CampoTitulo("NUMERO_CONTA"));
        if (temNumero && (new_conta != old_conta || new_banco != old_banco)) {
            db::TQuery q(nullptr);
            q.SetDatabaseName("Data_Base");
            q.SQL().Add("SELECT /*PRG #4049*/ C.NOME, C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, A.CODIGO_BANCO,");
            q.SQL().Add("       B.BANCO_CORRESPONDENTE CORRESPONDENTE, C.SEQ_CONTA_CORRESPONDENTE,");
            q.SQL().Add("       CC.NUMERO_CONTA NRO_CORRESPONDENTE, AA.CODIGO_BANCO BANCO_CORRESPONDENTE, C.CODIGO_EMPRESA");
            q.SQL().Add("  FROM KORVA_FIN.CONTA_CORRENTE C");
            q.SQL().Add("  JOIN KORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA");
            q.SQL().Add("  JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO");
            q.SQL().Add("  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE");
            q.SQL().Add("  LEFT JOIN KORVA_FIN.AGENCIA AA ON AA.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA");
            q.SQL().Add(" WHERE C.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente");
            q.SQL().Add("   AND A.CODIGO_BANCO = :codigo_banco");
            q.ParamByName("sequencial_conta_corrente").SetValue(CampoTitulo("SEQUENCIAL_CONTA_CORRENTE").Value());
            q.ParamByName("codigo_banco").SetValue(CampoTitulo("CODIGO_BANCO").Value());
            q.Open();
            if (q.IsEmpty()) RecusaConta("Conta corrente inválida ou não pertence ao banco informado!");
            if (nUtilizaEmpresaLocal == 1 &&
                NumeroDe(q.FieldByName("CODIGO_EMPRESA")) != NumeroDe(CampoTitulo("CODIGO_EMPRESA_LOCAL")))
                RecusaConta("A Conta Corrente informada pertence a outra empresa. Por favor verifique!");
            CampoTitulo("NOME_CONTA_CORRENTE").SetValue(q.FieldByName("NOME").Value());
            const bool correspondente = NumeroDe(q.FieldByName("CORRESPONDENTE")) == 1 &&
                                        NumeroDe(q.FieldByName("SEQ_CONTA_CORRESPONDENTE")) != 0;
            if (!correspondente) {
                CampoTitulo("SEQUENCIAL_CONTA_CORRENTE").SetValue(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value());
                CampoTitulo("SEQ_CONTA_CORRESPONDENTE").Clear();
                CampoTitulo("BANCO_CORRESPONDENTE").Clear();
            } else {
                // The title moves to the account the chosen one works through.
                const rtl::Variant escolhidaChave = q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value();
                const rtl::Variant escolhidaNumero = q.FieldByName("NUMERO_CONTA").Value();
                const rtl::Variant escolhidoBanco = q.FieldByName("CODIGO_BANCO").Value();
                CampoTitulo("SEQUENCIAL_CONTA_CORRENTE").SetValue(q.FieldByName("SEQ_CONTA_CORRESPONDENTE").Value());
                CampoTitulo("CODIGO_BANCO").SetValue(q.FieldByName("BANCO_CORRESPONDENTE").Value());
                CampoTitulo("NUMERO_CONTA").SetValue(q.FieldByName("NRO_CORRESPONDENTE").Value());
                CampoTitulo("NOME_CONTA_CORRENTE")
                    .SetValue(U_KORVA::RetornaCampo("korva_fin.conta_corrente", "nome", "numero_conta", "",
                                                    q.FieldByName("NRO_CORRESPONDENTE").Value()));
                CampoTitulo("NOME_BANCO_CORRESPONDENTE")
                    .SetValue(U_KORVA::RetornaCampo("korva_fin.banco", "nome", "codigo_banco", "", escolhidoBanco));
                CampoTitulo("NOME_CONTA_CORRES")
                    .SetValue(U_KORVA::RetornaCampo("korva_fin.conta_corrente", "nome", "numero_conta", "",
                                                    escolhidaNumero));
                CampoTitulo("SEQ_CONTA_CORRESPONDENTE").SetValue(escolhidaChave);
                CampoTitulo("BANCO_CORRESPONDENTE").SetValue(escolhidoBanco);
                CampoTitulo("NUMERO_CONTA_CORRES").SetValue(escolhidaNumero);
            }
        } else if (new_conta != old_conta && !SemValor(CampoTitulo("BANCO_CORRESPONDENTE")) && new_conta != 0) {
            // An inactive account ("N"; "S" marks an active one) is refused.
            const std::string ativa =
                rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.CONTA_CORRENTE", "ATIVA", "sequencial_conta_corrente",
                                                    "", CampoTitulo("SEQUENCIAL_CONTA_CORRENTE").Value()));
            if (ativa == "N") {
                PesquisarConta = true;
                vcl::MessageDlg("Número da conta inválido! Verifique!", vcl::mtWarning, vcl::TMsgDlgButtons{vcl::mbOK});
                CampoTitulo("SEQUENCIAL_CONTA_CORRENTE").Clear();
                if (DBEdit17->CanFocus()) DBEdit17->SetFocus();
                rtl::Abort();
            }
        }
        if (!temNumero)
            for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE",
                                  "NOME_CONTA_CORRES", "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE",
                                  "NUMERO_CONTA_CORRES"})
                CampoTitulo(c).Clear();
    }
    old_banco = NumeroDe(CampoTitulo("CODIGO_BANCO"));
    old_conta = NumeroDe(CampoTitulo("SEQUENCIAL_CONTA_CORRENTE"));
}

void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(double codigo_empenho) {
    db::TQuery* titulo = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    Q_ContaContabil->Close();
    Q_ContaContabil->ParamByName("codigo_empenho").SetAsFloat(codigo_empenho);
    Q_ContaContabil->ParamByName("codigo_empresa").SetValue(titulo->FieldByName("CODIGO_EMPRESA").Value());
    Q_ContaContabil->Open();
    if (titulo->State() != db::dsEdit && titulo->State() != db::dsInsert) titulo->Edit();
    const bool temConta = !Q_ContaContabil->IsEmpty();
    const double centro = temConta ? NumeroDe(Q_ContaContabil->FieldByName("POSSUI_CENTRO_CUSTO")) : 0;
    const double objetos = temConta ? NumeroDe(Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")) : 0;
    if (centro == 1 && objetos == 1) {
        titulo->FieldByName("CODIGO_OBJETO_CUSTO").SetValue(Q_ContaContabil->FieldByName("CODIGO_OBJETO_CUSTO").Value());
        titulo->FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(Q_ContaContabil->FieldByName("DESCRICAO").Value());
        DBEdit15->ReadOnly = true;
        b_objeto_custo->SetEnabled(false);
    } else if (centro != 0) {
        DBEdit15->ReadOnly = false;
        b_objeto_custo->SetEnabled(true);
    } else {
        titulo->FieldByName("CODIGO_OBJETO_CUSTO").Clear();
        titulo->FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
        DBEdit15->ReadOnly = true;
        b_objeto_custo->SetEnabled(false);
    }
}
