#include "finance/slipdialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "finance/slipservice/U_ServicosPlugBoleto.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using vcl::Make;
using U_Titulo_Receber_Novo_Detalhe_Boleto::TTelasTituloReceber;

TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;

namespace {

const char* const kSemDataBase = "ATENÇÃO: É necessário informar a Data Base. Por favor verifique.";
const char* const kJustificativaCurta =
    "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.";
const char* const kJustificativaCurtaEnvio =
    "ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.";
const char* const kNotificacaoGerada = "Notificação de Envio de E-mail gerado com sucesso!";

constexpr int kValorAtualizado = 2;

db::TQuery* Consulta(rtl::TComponent* dono, const char* nome, std::initializer_list<const char*> linhas) {
    auto* q = Make<db::TQuery>(dono, nome).Get();
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

}  // namespace

void U_Titulo_Receber_Novo_Detalhe_Boleto::SqlParametrosPlugBoleto(db::TQuery& q) {
    q.SQL().Clear();
    q.SQL().Add("SELECT /*PRG# 9070*/ T.*, TR.ID_INTEGRACAO_PLUGBOLETO, 'Brasil' SacadoEnderecoPais, 'true' hibrido,");
    q.SQL().Add("       (SELECT MAX(H.HOMOLOGADO) FROM KORVA_FIN.HOMOLOGACAO_BOLETO H");
    q.SQL().Add("         WHERE H.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA");
    q.SQL().Add("           AND H.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQ_CONTA_CORRESPONDENTE, TR.SEQUENCIAL_CONTA_CORRENTE)) conta_homologada,");
    // The wallet's protest code goes to the service beside its protest days;
    // the shared slip text leaves it out, as the managers send none.
    q.SQL().Add("       (SELECT CTR.CODIGO_PROTESTO FROM KORVA_FIN.CARTEIRA CTR WHERE CTR.CODIGO_CARTEIRA = T.CARTEIRA) CODIGO_PROTESTO,");
    // The account's collection parameters through the service, read per title.
    const U_EdocImpressaoBoleto::TCobrancaServico cobranca = U_EdocImpressaoBoleto::CobrancaServico(
        "TR.ID_ESPECIE_COBRANCA", "NVL(TR.SEQ_CONTA_CORRESPONDENTE, TR.SEQUENCIAL_CONTA_CORRENTE)");
    q.SQL().Add("       " + cobranca.vencimento + " certificado_boleto_vencimento,");
    q.SQL().Add("       " + cobranca.diasAviso + " certificado_boleto_dias_aviso,");
    q.SQL().Add("       TR.MULTA TituloValorMultaTaxa,");
    q.SQL().Add("       CASE WHEN NVL(TR.MULTA, 0) = 0 THEN 0");
    q.SQL().Add(std::string("            WHEN ") + U_EdocImpressaoBoleto::kMultaPercentual + " THEN 2 ELSE 1 END TituloCodigoMulta,");
    q.SQL().Add("       CASE WHEN NVL(TR.MULTA, 0) = 0 THEN NULL ELSE TR.DATA_VENCIMENTO END TituloDataMulta,");
    q.SQL().Add("       DECODE(T.ESPECIE_BOLETO, 'DM', 1, 99) TituloDocEspecie,");
    q.SQL().Add("       " + U_EdocImpressaoBoleto::JurosServico("TR.DATA_VENCIMENTO"));
    q.SQL().Add("  FROM (");
    rtl::TStringList linhas;
    linhas.SetText(U_EdocImpressaoBoleto::TextoBoletoTitulos());
    for (int i = 0; i < linhas.Count(); ++i) q.SQL().Add(linhas[i]);
    q.SQL().Add("       ) T, KORVA_FIN.TITULO_RECEBER TR");
    q.SQL().Add(" WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER");
    q.SQL().Add("   AND TR.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER");
    q.SQL().Add("   AND " + cobranca.existe);
    // The title is the query's own parameter, not the key lists of a run.
    U_KORVA::AtivaBlocoSQL(q, {"CRITERIO-00", "CRITERIO-01"}, false);
}

void U_Titulo_Receber_Novo_Detalhe_Boleto::ConsultasPlugBoleto(rtl::TComponent* Dono, db::TQuery*& Parametros,
                                                               db::TQuery*& ObsBanco, db::TQuery*& Solicita) {
    ObsBanco = Consulta(Dono, "Q_Obs_Banco",
        {"SELECT DECODE(CC.UTILIZA_OBSERVACAO_BOLETO, 1, CC.OBSERVACAO_BOLETO, B.OBSERVACAO_BOLETO) OBSERVACAO_BOLETO",
         "  FROM KORVA_FIN.BANCO B",
         "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE",
         " WHERE B.CODIGO_BANCO = :BANCO"});
    Solicita = Consulta(Dono, "Q_SolicitaPlugBoleto",
        {"SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR, T.ID_INTEGRACAO_PLUGBOLETO,",
         "       E.CGC CNPJ,",
         "       (SELECT MAX(H.HOMOLOGADO) FROM KORVA_FIN.HOMOLOGACAO_BOLETO H",
         "         WHERE H.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
         "           AND H.SEQUENCIAL_CONTA_CORRENTE = CC.SEQUENCIAL_CONTA_CORRENTE) conta_homologada",
         "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIS.EMPRESA E",
         " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER",
         "   AND CC.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE)",
         "   AND E.CODIGO_EMPRESA(+) = CC.CODIGO_EMPRESA"});
    Parametros = Make<db::TQuery>(Dono, "Q_ParametrosPlugBoleto").Get();
    Parametros->SetDatabaseName("Data_Base");
    SqlParametrosPlugBoleto(*Parametros);
}

namespace {

// Today at day precision, as the server has it.
rtl::TDateTime Hoje() {
    return rtl::StrToDate(rtl::FormatDateTime("dd/mm/yyyy", U_KORVA::RetornaDataServidor()));
}

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(rtl::TComponent* AOwner,
                                                                             TTelasTituloReceber& Telas)
    : TF_Print_Form5(AOwner), telas_(Telas) {
    using namespace vcl;
    SetName("F_Titulo_Receber_Novo_Detalhe_Boleto");
    SetCaption("Impressão Boleto");
    ClientWidth = 612;
    ClientHeight = 293;
    lblDataBase = Make<TLabel>(this, this, "lblDataBase").Caption("Data Base").Bounds(8, 40, 80, 16);
    edtDataBase = Make<TcxDateEdit>(this, this, "edtDataBase").Bounds(8, 58, 110, 21);
    edtDataBase->Properties.Kind = ckDate;
    edtDataBase->Properties.SaveTime = false;
    edtDataBase->TabStop = true;
    lblJustificativa = Make<TLabel>(this, this, "lblJustificativa").Caption("Justificativa").Bounds(8, 88, 100, 16);
    mmJustificativa = Make<TMemo>(this, this, "mmJustificativa").Bounds(8, 106, 596, 100);
    mmJustificativa->TabStop = true;
    mmJustificativa->Color = clWindow;
    lblValorDocumento = Make<TLabel>(this, this, "lblValorDocumento").Caption("Valor Documento").Bounds(8, 212, 120, 16);
    rdgValorDocumento = Make<TRadioGroup>(this, this, "rdgValorDocumento").Bounds(8, 230, 596, 56);
    rdgValorDocumento->Columns = 3;
    for (const char* s : {"Valor Original", "Valor Em Aberto", "Valor Atualizado"}) rdgValorDocumento->Items.Add(s);
    rdgValorDocumento->SetItemIndex(0);
    ToolButton1 = Make<TToolButton>(this, ToolBar1, "ToolButton1").Size(8, 26);
    ToolButton1->Style = tbsDivider;
    B_Exportar->SetVisible(false);

    qryParametrosFinanceiro = Consulta(this, "qryParametrosFinanceiro",
        {"SELECT P.ENVIAR_EMAIL_BOLETO",
         "  FROM KORVA_FIN.PARAMETROS P, KORVA_FIN.TITULO_RECEBER T",
         " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
         "   AND P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"});
    U_Titulo_Receber_Novo_Detalhe_Boleto::ConsultasPlugBoleto(this, Q_ParametrosPlugBoleto, Q_Obs_Banco,
                                                               Q_SolicitaPlugBoleto);

    Q_ParametrosPlugBoleto->BeforeOpen = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::Q_ParametrosPlugBoletoBeforeOpen);
    Q_SolicitaPlugBoleto->BeforeOpen = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::Q_SolicitaPlugBoletoBeforeOpen);
    Q_Obs_Banco->BeforeOpen = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::Q_Obs_BancoBeforeOpen);
    B_Visualiza->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick);
    B_Imprime->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick);
    B_Envia->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick);
    rdgValorDocumento->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick);
    OnCreate = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::FormCreate);
    OnShow = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormCreate(rtl::TObject* Sender) {
    TF_Print_Form5::FormCreate(Sender);
    NovoBoletoGerado = false;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    telas_.MostrouTelaImpressaoBoleto(false);
    // Every later call goes to this instance, freed with the dialog.
    vcl::CreateForm<TF_eDocImpressaoBoleto>(this, F_eDocImpressaoBoleto);
    boleto_ = F_eDocImpressaoBoleto;
    FSQLPlugBoleto = Q_ParametrosPlugBoleto->SQL().Text();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow(rtl::TObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    edtDataBase->SetDate(rtl::DateOf(U_KORVA::RetornaDataServidor()));
    mmJustificativa->Lines.Clear();
    rdgValorDocumento->SetItemIndex(0);

    qryParametrosFinanceiro->Close();
    qryParametrosFinanceiro->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    qryParametrosFinanceiro->Open();
    const bool envia = !qryParametrosFinanceiro->IsEmpty() &&
                       !qryParametrosFinanceiro->FieldByName("ENVIAR_EMAIL_BOLETO").IsNull() &&
                       qryParametrosFinanceiro->FieldByName("ENVIAR_EMAIL_BOLETO").AsInteger() == 1;
    B_Envia->SetEnabled(envia);
    B_Envia->SetVisible(envia);
    // Laid out from the left edge without gaps.
    int x = 0;
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(B_Visualiza), static_cast<vcl::TControl*>(B_Imprime),
                             static_cast<vcl::TControl*>(B_Envia), static_cast<vcl::TControl*>(ToolButton1),
                             static_cast<vcl::TControl*>(B_Sair)}) {
        if (!c->Visible()) continue;
        c->Left = x;
        x += c->Width;
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo) {
    SequencialTitulo = vSequencialTitulo;
    U_KORVA::LimpaClausulaIn(10);
    U_KORVA::InsereClausulaIn(10, vSequencialTitulo);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::DataEditavel(bool editavel) {
    edtDataBase->Properties.ReadOnly = false;
    if (editavel)
        edtDataBase->SetDate(rtl::DateOf(U_KORVA::RetornaDataServidor()));
    else
        edtDataBase->SetEditValue(rtl::Null);
    edtDataBase->Color = editavel ? vcl::clWindow : vcl::clBtnFace;
    edtDataBase->TabStop = editavel;
    rdgValorDocumento->SetItemIndex(0);
    rdgValorDocumento->SetEnabled(editavel);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar) {
    // True (discounts and rebates on the slip): only the original value.
    DataEditavel(!habilitar);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilitar) {
    DataEditavel(habilitar);
    edtDataBase->Properties.ReadOnly = !habilitar;
    mmJustificativa->SetEnabled(habilitar);
    mmJustificativa->Color = habilitar ? vcl::clWindow : vcl::clBtnFace;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick(rtl::TObject*) {
    if (rdgValorDocumento->ItemIndex() != kValorAtualizado) return;
    const rtl::Variant original = telas_.VencimentoOriginal();
    const rtl::TDateTime vencimento = original.IsNull() ? rtl::TDateTime(0) : original.AsDateTime();
    if (vencimento.Value < Hoje().Value)
        edtDataBase->SetDate(U_KORVA::RetornaDataServidor());
    else
        edtDataBase->SetDate(vencimento);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::validaDataBase() {
    if (rdgValorDocumento->ItemIndex() != kValorAtualizado) return;
    const rtl::TDateTime hoje = Hoje();
    const rtl::Variant original = telas_.VencimentoOriginal();
    const rtl::TDateTime vencimento = original.IsNull() ? rtl::TDateTime(0) : original.AsDateTime();
    const double data = edtDataBase->Date().Value;
    const char* erro = nullptr;
    if (vencimento.Value >= hoje.Value) {
        if (data < vencimento.Value) erro = "A Data Base não pode ser menor que a data de vencimento!";
    } else if (data < hoje.Value) {
        erro = "A Data Base não pode ser menor que a data corrente!";
    }
    if (!erro) return;
    vcl::MessageDlg(erro, vcl::mtInformation, {vcl::mbOK});
    // The refusal's own text goes with the stop, for the batch's record.
    throw rtl::EAbort(erro);
}

std::string TF_Titulo_Receber_Novo_Detalhe_Boleto::TipoParametrizacao(double ATituloReceber) {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT CASE WHEN EC.ID_CONVENIO_PLUGBOLETO IS NOT NULL THEN 'PB' ELSE CR.TIPO_REMESSA END TIPO_REMESSA");
    q.SQL().Add("  FROM KORVA_FIN.CONTA_CORRENTE CR, KORVA_FIN.TITULO_RECEBER TR, KORVA_FIN.ESPECIE_COBRANCA EC");
    q.SQL().Add(" WHERE CR.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE");
    q.SQL().Add("   AND EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA");
    q.SQL().Add("   AND TR.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER");
    q.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(ATituloReceber);
    q.Open();
    return q.IsEmpty() ? "" : q.FieldByName("TIPO_REMESSA").AsString();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::Q_ParametrosPlugBoletoBeforeOpen(db::TDataSet&) {
    Q_ParametrosPlugBoleto->ParamByName("DATA_BASE").SetAsDateTime(edtDataBase->Date());
    Q_ParametrosPlugBoleto->ParamByName("OPCAO_VALOR").SetAsInteger(rdgValorDocumento->ItemIndex());
    Q_ParametrosPlugBoleto->ParamByName("TITULO_RECEBER").SetAsFloat(SequencialTitulo);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::Q_SolicitaPlugBoletoBeforeOpen(db::TDataSet&) {
    Q_SolicitaPlugBoleto->ParamByName("TITULO_RECEBER").SetAsFloat(SequencialTitulo);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::Q_Obs_BancoBeforeOpen(db::TDataSet&) {
    const bool linha = Q_ParametrosPlugBoleto->Active() && !Q_ParametrosPlugBoleto->IsEmpty();
    Q_Obs_Banco->ParamByName("BANCO").SetValue(
        linha ? rtl::Variant(Q_ParametrosPlugBoleto->FieldByName("CODIGO_BANCO").AsFloat()) : rtl::Variant());
    Q_Obs_Banco->ParamByName("SEQUENCIAL_CONTA_CORRENTE")
        .SetValue(linha ? Q_ParametrosPlugBoleto->FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value() : rtl::Variant());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaQueriesPlugBoleto() {
    for (db::TQuery* q : {Q_ParametrosPlugBoleto, Q_Obs_Banco, Q_SolicitaPlugBoleto}) {
        q->Close();
        q->Open();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::restauraSQLPlugBoleto() {
    Q_ParametrosPlugBoleto->Close();
    Q_ParametrosPlugBoleto->SQL().SetText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto->Open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::geraNossoNumeroTitulo(int Titulo) {
    db::TQuery q;
    q.SetDatabaseName(Q_ParametrosPlugBoleto->DatabaseName());
    for (const char* l : {"begin", "  korva_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);",
                          "end;"})
        q.SQL().Add(rtl::PadRight(l, 88));
    q.ParamByName("p_sequencial_titulo_receber").SetAsInteger(Titulo);
    db::TDatabase& base = *q.Database();
    try {
        if (!base.InTransaction()) base.StartTransaction();
        q.ExecSQL();
        if (base.InTransaction()) base.Commit();
    } catch (const std::exception&) {
        // A number the bank could not give is left for the service to refuse.
        if (base.InTransaction()) base.Rollback();
    }
}

bool TF_Titulo_Receber_Novo_Detalhe_Boleto::VerificaDataJustificativa(const std::string& AvisoJustificativa) {
    if (edtDataBase->Date().Value <= 0) {
        vcl::MessageDlg(kSemDataBase, vcl::mtWarning, {vcl::mbOK});
        return false;
    }
    if (rtl::Length(mmJustificativa->Text()) < 10) {
        vcl::MessageDlg(AvisoJustificativa, vcl::mtWarning, {vcl::mbOK});
        return false;
    }
    return true;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick(rtl::TObject* Sender) {
    const bool visualizar = Sender == B_Visualiza;
    boleto_->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
    if (ImpressaoBoletoPelaTelaTituloReceber) NovoBoletoGerado = false;

    if (!edtDataBase->ReadOnly() && !VerificaDataJustificativa(kJustificativaCurta)) {
        if (ImpressaoBoletoPelaTelaTituloReceber) return;
        throw rtl::EAbort();
    }

    const rtl::TDateTime dataBase = edtDataBase->Date();
    const std::string justificativa = mmJustificativa->Text();
    const int opcao = rdgValorDocumento->ItemIndex();
    telas_.RegistraRespostas(visualizar ? "V" : "I", dataBase, justificativa, opcao);
    boleto_->Imprimir = 0;

    try {
        validaDataBase();
        GeraOuImprime(visualizar);
        rdgValorDocumento->SetEnabled(false);
        if (ImpressaoBoletoPelaTelaTituloReceber) {
            telas_.ErroHomologacao(boleto_->VDivergenciaHomologacao);
            Close();
        }
    } catch (const std::exception& e) {
        const bool parada = dynamic_cast<const rtl::EAbort*>(&e) != nullptr;
        if (!ImpressaoBoletoPelaTelaTituloReceber) {
            // A silent stop has shown its own message already.
            if (!parada) vcl::MessageDlg(e.what(), vcl::mtError, {vcl::mbOK});
            throw rtl::EAbort();
        }
        telas_.ErroHomologacao(boleto_->VDivergenciaHomologacao);
        telas_.InsereInconsistencia(e.what(), SequencialTitulo);
        Close();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::GeraOuImprime(bool visualizar) {
    const std::string tipo = TipoParametrizacao(SequencialTitulo);
    if (tipo != "PM" && tipo != "PA" && tipo != "PB") {
        if (NovoBoletoGerado) {
            U_EdocImpressaoBoleto::ExigeBoletoEntregue(boleto_->ImprimeBoletoGerado(SequencialTitulo, visualizar));
            return;
        }
        NovoBoletoGerado = boleto_->GerarBoleto("M", visualizar ? "V" : "I", rdgValorDocumento->ItemIndex(),
                                                edtDataBase->Date(), mmJustificativa->Text(), true, true, false,
                                                false);
        // The slip is stored though nothing showed it: the next click hands
        // that one over instead of making another.
        if (boleto_->SemEntrega) {
            NovoBoletoGerado = true;
            U_EdocImpressaoBoleto::ExigeBoletoEntregue(false);
        }
        return;
    }
    habilitaQueriesPlugBoleto();
    restauraSQLPlugBoleto();
    const std::string numero = rtl::Trim(Q_ParametrosPlugBoleto->IsEmpty()
                                             ? std::string()
                                             : Q_ParametrosPlugBoleto->FieldByName("NUMERO_TITULO_BANCO").AsString());
    if (!Q_ParametrosPlugBoleto->IsEmpty() && (numero.empty() || numero == ".")) {
        for (Q_ParametrosPlugBoleto->First(); !Q_ParametrosPlugBoleto->Eof(); Q_ParametrosPlugBoleto->Next())
            geraNossoNumeroTitulo(Q_ParametrosPlugBoleto->FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger());
        restauraSQLPlugBoleto();
    }
    U_ServicosPlugBoleto::IncluirBoletoPlugBoleto(*Q_ParametrosPlugBoleto, *Q_Obs_Banco, nullptr);
    Q_SolicitaPlugBoleto->Close();
    Q_SolicitaPlugBoleto->Open();
    U_ServicosPlugBoleto::ImprimirBoletoPlugBoleto(*Q_SolicitaPlugBoleto, "FINANCEIRO", "TITULOS_RECEBER",
                                                   mmJustificativa->Text(), nullptr);
    telas_.ReabreBoletosDetalhe();
    U_EdocImpressaoBoleto::ExigeBoletoEntregue(boleto_->ImprimeBoletoGerado(SequencialTitulo, visualizar));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick(rtl::TObject*) {
    if (!B_Envia->Enabled()) return;
    if (NovoBoletoGerado) {
        if (boleto_->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            vcl::MessageDlg(kNotificacaoGerada, vcl::mtInformation, {vcl::mbOK});
        else
            vcl::MessageDlg("Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo "
                            "Financeiro está preenchido!",
                            vcl::mtError, {vcl::mbOK});
        return;
    }
    if (!VerificaDataJustificativa(kJustificativaCurtaEnvio)) throw rtl::EAbort();
    NovoBoletoGerado = boleto_->GerarBoleto("M", "N", rdgValorDocumento->ItemIndex(), edtDataBase->Date(),
                                            mmJustificativa->Text(), true, true, false, false);
    if (!NovoBoletoGerado) return;
    if (boleto_->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
        vcl::MessageDlg(kNotificacaoGerada, vcl::mtInformation, {vcl::mbOK});
    else
        vcl::MessageDlg("Falha ao gerar Notificação de Envio de E-mail.", vcl::mtError, {vcl::mbOK});
}
