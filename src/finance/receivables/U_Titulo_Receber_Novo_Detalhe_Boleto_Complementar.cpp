#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include <cctype>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/detail/Detalhe.h"
#include "finance/slipdialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "finance/slipservice/U_ServicosPlugBoleto.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/EditBase.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace rd = receivables_detail;
using vcl::Make;
using Self = TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar* F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr;

namespace {

// The companies an account may belong to: the given one and those it is a
// branch of.
const char* const kContaDaEmpresa =
    " IN (SELECT :CODIGO_EMPRESA FROM DUAL UNION SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F"
    " WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)";

[[noreturn]] void RecusaEdit(const std::string& msg, vcl::TWinControl* foco) {
    vcl::MessageDlg(msg, vcl::mtWarning, vcl::TMsgDlgButtons{vcl::mbOK});
    if (foco && foco->CanFocus()) foco->SetFocus();
    rtl::Abort();
}

TF_Titulo_Receber_Novo_Detalhe& DetalheAberto() {
    if (!F_Titulo_Receber_Novo_Detalhe) throw rtl::Exception("Tela de detalhe do título não está aberta.");
    return *F_Titulo_Receber_Novo_Detalhe;
}

rtl::Variant PesquisaGlobal(std::initializer_list<std::string> linhas, int coluna,
                      std::initializer_list<std::pair<const char*, rtl::Variant>> valores = {}) {
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    for (const std::string& l : linhas)
        if (!l.empty()) q->SQL().Add(l);
    for (int i = 0; i < q->ParamCount(); ++i) {
        db::TParam& p = q->Params()[i];
        for (const auto& [nome, valor] : valores)
            if (rtl::UpperCase(p.Name) == rtl::UpperCase(nome)) p.SetValue(valor);
    }
    F_PesquisaGlobal->ResultField = coluna;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

std::string SoDigitos(const std::string& s) {
    std::string d;
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c))) d += c;
    return d;
}

std::string TextoInteiro(double v) { return rtl::FormatFloat("0", v); }

}  // namespace

Self::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(rtl::TComponent* AOwner) : TF_Consult_Form5(AOwner) {
    using namespace vcl;
    SetName("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar");
    SetCaption("Título a Receber Detalhe - Boleto Complementar");
    ClientWidth = 560;
    ClientHeight = 300;
    int y = 40;
    auto rotulo = [&](const char* nome, const char* texto) {
        Make<TLabel>(this, this, nome).Caption(texto).Bounds(8, y + 3, 110, 16);
    };
    auto edit = [&](const char* nome, int x, int largura, bool leitura) {
        TEdit* e = Make<TEdit>(this, this, nome).Bounds(x, y, largura, 21).Get();
        e->ReadOnly = leitura;
        e->Color = leitura ? clBtnFace : clWindow;
        e->TabStop = !leitura;
        return e;
    };
    auto botao = [&](const char* nome, int x) { return Make<TSpeedButton>(this, this, nome).Bounds(x, y, 23, 22).Get(); };
    // One row: label, numeric edit, lookup button, description.
    auto linha = [&](const char* lbl, const char* texto, const char* ed, TEdit*& e, const char* bt, TSpeedButton*& b,
                     const char* desc, TEdit*& d) {
        rotulo(lbl, texto);
        e = edit(ed, 120, 80, false);
        b = botao(bt, 202);
        d = edit(desc, 228, 320, true);
        y += 28;
    };
    rotulo("lblCliente", "Cliente");
    edtCliente = edit("edtCliente", 120, 428, true);
    y += 28;
    rotulo("lblTitulo", "Título");
    edtTitulo = edit("edtTitulo", 120, 160, false);
    y += 28;
    linha("lblContaContabil", "Conta Contábil", "edtContaContabil", edtContaContabil, "btnContaContabil",
          btnContaContabil, "edtDescricaoContaContabil", edtDescricaoContaContabil);
    linha("lblEspecieCobranca", "Espécie Cobrança", "edtEspecieCobranca", edtEspecieCobranca, "btnEspecieCobranca",
          btnEspecieCobranca, "edtDescricaoEspecieCobranca", edtDescricaoEspecieCobranca);
    linha("lblBanco", "Banco", "edtBanco", edtBanco, "btnBanco", btnBanco, "edtDescricaoBanco", edtDescricaoBanco);
    linha("lblContaCorrente", "Conta Corrente", "edtContaCorrente", edtContaCorrente, "btnContaCorrente",
          btnContaCorrente, "edtDescricaoContaCorrente", edtDescricaoContaCorrente);
    rotulo("lblDataVencimento", "Data Vencimento");
    edtDataVencimento = Make<TcxDateEdit>(this, this, "edtDataVencimento").Bounds(120, y, 110, 21).Get();
    edtDataVencimento->Properties.Kind = ckDate;
    edtDataVencimento->Properties.SaveTime = false;
    y += 28;
    rotulo("lblValor", "Valor");
    cxRadioGroupValor = Make<TRadioGroup>(this, this, "cxRadioGroupValor").Bounds(120, y - 6, 200, 34);
    cxRadioGroupValor->Columns = 2;
    cxRadioGroupValor->Items.Add("Aberto");
    cxRadioGroupValor->Items.Add("Atualizado");
    cxRadioGroupValor->SetItemIndex(1);
    edtValor = edit("edtValor", 330, 130, true);

    B_Gravar = Make<TSpeedButton>(this, ToolBar1, "B_Gravar").Caption("&Gravar").Size(60, 26);
    B_Gravar->Hint = "Gravar boleto complementar";
    B_Gravar->ShowHint = true;
    B_Gravar->Left = 0;
    B_Localiza->SetVisible(false);

    Q_NumeroTitulo = rd::NovaConsulta(
        this, "Q_NumeroTitulo",
        {"SELECT X2.NUMERO_TITULO, SUBSTR(X2.NUMERO_TITULO,1,X2.INICIO_PARCELA-LENGTH(X2.FIM_PARCELA))PREFIXO,",
         "       DECODE(SIGN(X2.FIM_PARCELA),1,SUBSTR(X2.NUMERO_TITULO,X2.FIM_PARCELA+2,100))SUFIXO,",
         "       DECODE(SIGN(X2.FIM_PARCELA),1,SUBSTR(X2.NUMERO_TITULO_FORMATADO,X2.INICIO_PARCELA,",
         "              X2.FIM_PARCELA-X2.INICIO_PARCELA+1),SUBSTR(X2.NUMERO_TITULO_FORMATADO,X2.INICIO_PARCELA)) PARTE_PARCELA",
         "  FROM (SELECT X.*,",
         "               (INSTR(X.NUMERO_TITULO_FORMATADO,X.SEPARADOR_SUFIXO_PARCELA,1,1)+1)INICIO_PARCELA,",
         "               (INSTR(X.NUMERO_TITULO_FORMATADO,X.SEPARADOR_SUFIXO_PARCELA,1,3)-1)FIM_PARCELA",
         "          FROM (SELECT T.NUMERO_TITULO, NVL(P.SEPARADOR_SUFIXO_PARCELA, '/') SEPARADOR_SUFIXO_PARCELA,",
         "                       REPLACE(REPLACE(T.NUMERO_TITULO, '/', NVL(P.SEPARADOR_SUFIXO_PARCELA, '/')), '-',",
         "                               NVL(P.SEPARADOR_SUFIXO_PARCELA, '/')) NUMERO_TITULO_FORMATADO",
         "                  FROM KORVA_FIN.TITULO_RECEBER T",
         "                  LEFT JOIN KORVA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA",
         "                 WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial) X) X2"});
    Q_LocalizaTitulo = rd::NovaConsulta(this, "Q_LocalizaTitulo",
                                        {"SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TITULO_RECEBER",
                                         " WHERE NUMERO_TITULO LIKE :numero AND CODIGO_EMPRESA = :empresa",
                                         "   AND CODIGO_CLIENTE = :cliente AND SEQUENCIAL_ESPECIE_TITULO = :especie"});
    Q_TituloReceberGerado = rd::NovaConsulta(
        this, "Q_TituloReceberGerado",
        {"SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.NUMERO_TITULO, T.DATA_EMISSAO,",
         "       T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, T.VALOR, T.MULTA, T.MORA_DIARIA, T.DESCONTO,",
         "       T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_CONTA_CORRENTE, T.SEQ_CONTA_CORRESPONDENTE,",
         "       T.ID_ESPECIE_COBRANCA, CC.NUMERO_CONTA,",
         "       EL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM, EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,",
         "       ET.DESCRICAO DESCRICAO_ESPECIE_TITULO, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, EMI.RAZAO_SOCIAL EMITENTE,",
         "       R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, E.DESCRICAO DESCRICAO_EMPENHO,",
         "       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, B.NOME NOME_BANCO,",
         "       CC.NOME NOME_CONTA_CORRENTE, BC.NOME NOME_BANCO_CORRESPONDENTE, CCC.NOME NOME_CONTA_CORRES,",
         "       I.DESCRICAO DESCRICAO_INDICE,",
         "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ATUALIZADO,",
         "       SUBSTR(T.OBSERVACAO, 1, 250) DESC_OBSERVACAO",
         "  FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER O",
         "  JOIN KORVA_FIN.ITEM_CONVERSAO_RECEBER D ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO",
         "                                        AND D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL",
         "  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_DESTINO",
         "  LEFT JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA",
         "  LEFT JOIN KORVA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL",
         "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO",
         "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
         "  LEFT JOIN KORVA_FIN.CLIENTE EMI ON EMI.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE",
         "  LEFT JOIN KORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE",
         "  LEFT JOIN KORVA_GER.EMPENHO E ON E.CODIGO_EMPENHO = T.CODIGO_EMPENHO",
         "  LEFT JOIN KORVA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = T.CODIGO_OBJETO_CUSTO",
         "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
         "  LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO",
         "  LEFT JOIN KORVA_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE",
         "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE",
         "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CCC ON CCC.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE",
         "  LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE",
         " WHERE O.SEQUENCIAL_TITULO_ORIGEM = :sequencial_titulo_receber",
         // Newest first: the title just generated is the one reported,
         // printed and checked before an undo, whatever older conversions
         // the source took part in.
         " ORDER BY O.SEQUENCIAL_CONVERSAO DESC, T.SEQUENCIAL_TITULO_RECEBER DESC"});
    DS_TituloReceberGerado = rd::FonteDe(this, "DS_TituloReceberGerado", Q_TituloReceberGerado);
    Q_VerificaBoleto = rd::NovaConsulta(this, "Q_VerificaBoleto",
                                        {"SELECT ID_TITULO_RECEBER_BOLETO FROM KORVA_FIN.TITULO_RECEBER_BOLETO",
                                         " WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"});
    U_Titulo_Receber_Novo_Detalhe_Boleto::ConsultasPlugBoleto(this, Q_ParametrosPlugBoleto, Q_Obs_Banco,
                                                               Q_SolicitaPlugBoleto);
    FSQLPlugBoleto = Q_ParametrosPlugBoleto->SQL().Text();

    // The generated title, its value and the stored slip's account.
    Q_ParametrosPlugBoleto->BeforeOpen = [this](db::TDataSet&) {
        Q_ParametrosPlugBoleto->ParamByName("TITULO_RECEBER")
            .SetValue(Q_TituloReceberGerado->FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
        Q_ParametrosPlugBoleto->ParamByName("OPCAO_VALOR").SetAsInteger(0);
        Q_ParametrosPlugBoleto->ParamByName("DATA_BASE").SetAsDateTime(rtl::Date());
    };
    Q_Obs_Banco->BeforeOpen = [this](db::TDataSet&) {
        const bool linha = Q_ParametrosPlugBoleto->Active() && !Q_ParametrosPlugBoleto->IsEmpty();
        Q_Obs_Banco->ParamByName("BANCO").SetValue(linha ? Q_ParametrosPlugBoleto->FieldByName("CODIGO_BANCO").Value()
                                                         : rtl::Variant());
        Q_Obs_Banco->ParamByName("SEQUENCIAL_CONTA_CORRENTE")
            .SetValue(linha ? Q_ParametrosPlugBoleto->FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value() : rtl::Variant());
    };
    Q_SolicitaPlugBoleto->BeforeOpen = [this](db::TDataSet&) {
        Q_SolicitaPlugBoleto->ParamByName("TITULO_RECEBER")
            .SetValue(Q_ParametrosPlugBoleto->FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
    };
    Q_TituloReceberGerado->AfterOpen = rtl::Bind(this, &Self::Q_TituloReceberGeradoAfterOpen);

    btnContaContabil->OnClick = rtl::Bind(this, &Self::btnContaContabilClick);
    edtContaContabil->OnExit = rtl::Bind(this, &Self::edtContaContabilExit);
    btnEspecieCobranca->OnClick = rtl::Bind(this, &Self::btnEspecieCobrancaClick);
    edtEspecieCobranca->OnExit = rtl::Bind(this, &Self::edtEspecieCobrancaExit);
    btnBanco->OnClick = rtl::Bind(this, &Self::btnBancoClick);
    edtBanco->OnEnter = rtl::Bind(this, &Self::edtBancoEnter);
    edtBanco->OnExit = rtl::Bind(this, &Self::edtBancoExit);
    btnContaCorrente->OnClick = rtl::Bind(this, &Self::btnContaCorrenteClick);
    edtContaCorrente->OnEnter = rtl::Bind(this, &Self::edtContaCorrenteEnter);
    edtContaCorrente->OnExit = rtl::Bind(this, &Self::edtContaCorrenteExit);
    // F3 in a numeric edit presses its lookup button.
    const std::pair<vcl::TEdit*, vcl::TSpeedButton*> pares[] = {{edtContaContabil, btnContaContabil},
                                                                 {edtEspecieCobranca, btnEspecieCobranca},
                                                                 {edtBanco, btnBanco},
                                                                 {edtContaCorrente, btnContaCorrente}};
    for (const auto& [e, b] : pares) {
        vcl::TSpeedButton* botao = b;
        e->OnKeyDown = [botao](rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
            if (Key != vcl::VK_F3 || !botao->Enabled()) return;
            Key = 0;
            botao->Click();
        };
    }
    cxRadioGroupValor->OnClick = rtl::Bind(this, &Self::cxRadioGroupValorClick);
    B_Gravar->OnClick = rtl::Bind(this, &Self::B_GravarClick);
    b_detalhe->OnClick = rtl::Bind(this, &Self::b_detalheClick);
    b_imprime->OnClick = rtl::Bind(this, &Self::b_imprimeClick);
    OnShow = rtl::Bind(this, &Self::FormShow);
    OnClose = [this](rtl::TObject* s, vcl::TCloseAction&) { FormClose(s); };
}

double Self::Numero(vcl::TEdit* e) const {
    const std::string t = rtl::Trim(e->Text());
    return t.empty() ? 0 : rtl::StrToFloatDef(t, 0);
}

bool Self::Atualizado() const { return cxRadioGroupValor->ItemIndex() == 1; }

void Self::MostraValor() {
    edtValor->SetText(rtl::FormatFloat("###,###,##0.00", rd::Numero(rd::Campo(Atualizado() ? "VALOR_ATUALIZADO" : "VALOR_ABERTO"))));
}

void Self::FormShow(rtl::TObject* Sender) {
    TF_Consult_Form5::FormShow(Sender);
    edtCliente->SetText(rd::Campo("CODIGO_CLIENTE").AsString() + " - " + rd::Campo("RAZAO_SOCIAL_CLIENTE").AsString());
    edtContaContabil->SetText(rd::Campo("CODIGO_EMPENHO").AsString());
    edtDescricaoContaContabil->SetText(rd::Campo("DESCRICAO_EMPENHO").AsString());
    edtEspecieCobranca->SetText(rd::Campo("ID_ESPECIE_COBRANCA").AsString());
    edtDescricaoEspecieCobranca->SetText(rd::Campo("DESCRICAO_ESPECIE_COBRANCA").AsString());
    const bool correspondente = rd::SemValor(rd::Campo("BANCO_CORRESPONDENTE"));
    edtBanco->SetText(rd::Campo(correspondente ? "CODIGO_BANCO" : "BANCO_CORRESPONDENTE").AsString());
    edtContaCorrente->SetText(rd::Campo(correspondente ? "NUMERO_CONTA" : "NUMERO_CONTA_CORRES").AsString());
    v_sequencial_conta_corrente =
        rd::Numero(rd::Campo(correspondente ? "SEQUENCIAL_CONTA_CORRENTE" : "SEQ_CONTA_CORRESPONDENTE"));
    edtDescricaoBanco->SetText(rd::Campo("NOME_BANCO").AsString());
    edtDescricaoContaCorrente->SetText(rd::Campo("NOME_CONTA_CORRENTE").AsString());
    MostraValor();
    const rtl::TDateTime hoje = rtl::DateOf(U_KORVA::RetornaDataServidor());
    const db::TField& vencimento = rd::Campo("DATA_VENCIMENTO");
    edtDataVencimento->SetDate(vencimento.IsNull() || hoje > rtl::DateOf(vencimento.AsDateTime()) ? hoje
                                                                                                  : vencimento.AsDateTime());
    v_numero_titulo = ProximoNumeroTitulo(rd::Numero(rd::Campo("CHAVE")));
    edtTitulo->SetText(v_numero_titulo);
    Gerado(false);
}

void Self::FormClose(rtl::TObject*) { fechaQueriesPlugBoleto(); }

void Self::Gerado(bool gerado) {
    B_Gravar->SetCaption(gerado ? "&Desfazer" : "&Gravar");
    B_Gravar->SetEnabled(true);
    b_detalhe->SetEnabled(gerado);
    b_imprime->SetEnabled(gerado);
}

std::string Self::ProximoNumeroTitulo(double Titulo) {
    const double empresa = rd::Numero(rd::Campo("CODIGO_EMPRESA"));
    double fonte = Titulo;
    for (int voltas = 0; voltas < 10000; ++voltas) {
        rd::Reabre(*Q_NumeroTitulo, {{"sequencial", rtl::Variant(fonte)}});
        if (Q_NumeroTitulo->IsEmpty()) return {};
        const std::string prefixo = rtl::Trim(Q_NumeroTitulo->FieldByName("PREFIXO").AsString());
        const std::string sufixo = Q_NumeroTitulo->FieldByName("SUFIXO").AsString();
        const std::string digitos = SoDigitos(Q_NumeroTitulo->FieldByName("PARTE_PARCELA").AsString());
        const double proxima = (digitos.empty() ? 1 : rtl::StrToFloatDef(digitos, 1)) + 1;
        std::string numero =
            U_KORVA::FormataNumeroTituloReceber(prefixo.empty() ? TextoInteiro(proxima) : prefixo, "", "", empresa, proxima);
        if (!sufixo.empty()) numero += "/" + sufixo;
        rd::Reabre(*Q_LocalizaTitulo, {{"numero", rtl::Variant(numero)},
                                       {"empresa", rd::Campo("CODIGO_EMPRESA").Value()},
                                       {"cliente", rd::Campo("CODIGO_CLIENTE").Value()},
                                       {"especie", rd::Campo("SEQUENCIAL_ESPECIE_TITULO").Value()}});
        if (Q_LocalizaTitulo->IsEmpty()) return numero;
        fonte = rd::Numero(Q_LocalizaTitulo->FieldByName("SEQUENCIAL_TITULO_RECEBER"));
    }
    return {};
}

// ---- commitment ---------------------------------------------------------------------------------------------

void Self::btnContaContabilClick(rtl::TObject*) {
    const bool unificado = DetalheAberto().plano_contas_unificado == 1;
    const rtl::Variant codigo =
        PesquisaGlobal({" SELECT X.* FROM( ",
                  "Select empenho.descricao \"Descrição\", empenho.codigo_empenho \"Código\"",
                  "  FROM KORVA_GER.EMPENHO, KORVA_GER.GRUPO_EMPENHO",
                  " WHERE EMPENHO.CODIGO_GRUPO_EMPENHO = GRUPO_EMPENHO.CODIGO_GRUPO_EMPENHO",
                  "   AND grupo_empenho.tipo in ('R','I') AND EMPENHO.ATIVO = 1",
                  "   AND EMPENHO.TIPO_EMPENHO_FINANCEIRO = 1 AND EMPENHO.DESCRICAO LIKE :wordsearch", ") X",
                  unificado ? std::string(", KORVA_FIS.CONTA_CONTABIL CC WHERE X.\"Código\" = CC.CONTA AND CC.CODIGO_EMPRESA") +
                                  kContaDaEmpresa +
                                  " AND korva_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0"
                            : std::string(),
                  " ORDER BY X.\"Código\""},
                 2, {{"CODIGO_EMPRESA", rd::Campo("CODIGO_EMPRESA").Value()}});
    if (codigo.IsNull()) return;
    edtContaContabil->SetText(rtl::VarToStr(codigo));
    edtContaContabilExit(edtContaContabil);
}

void Self::edtContaContabilExit(rtl::TObject*) {
    const std::string texto = rtl::Trim(edtContaContabil->Text());
    if (texto.empty()) return;
    const rtl::Variant codigo(texto);
    edtDescricaoContaContabil->SetText(
        rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_GER.EMPENHO", "descricao", "codigo_empenho", "", codigo)));
    TF_Titulo_Receber_Novo_Detalhe& d = DetalheAberto();
    const bool unificado = d.plano_contas_unificado == 1;
    if (unificado) d.verifica_conta_contabil(rtl::StrToFloatDef(texto, 0));
    const std::string contas = d.plano_contas_unificado != 0
                                   ? std::string(" AND e.codigo_empenho IN (SELECT CC.CONTA FROM KORVA_FIS.CONTA_CONTABIL CC"
                                                 " WHERE CC.CODIGO_EMPRESA") + kContaDaEmpresa + ")"
                                   : std::string();
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT e.ativo, e.tipo_empenho_financeiro FROM korva_ger.empenho e WHERE e.codigo_empenho = :codigo" +
                contas);
    q.ParamByName("codigo").SetValue(codigo);
    if (!contas.empty()) q.ParamByName("CODIGO_EMPRESA").SetValue(rd::Campo("CODIGO_EMPRESA").Value());
    q.Open();
    // A code the table lacks reads as inactive.
    if (q.IsEmpty() || rd::Numero(q.FieldByName("ATIVO")) == 0)
        RecusaEdit(unificado ? "Conta Contábil Desativada!!" : "Empenho Desativado!!", edtContaContabil);
    if (rd::Numero(q.FieldByName("TIPO_EMPENHO_FINANCEIRO")) == 0)
        RecusaEdit(unificado ? "Conta Contábil não ativada para Financeiro!!" : "Empenho não ativado para Financeiro!!",
               edtContaContabil);
}

// ---- collection kind ------------------------------------------------------------------------------------------

void Self::btnEspecieCobrancaClick(rtl::TObject*) {
    const rtl::Variant codigo = PesquisaGlobal({"SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\"",
                                          "  FROM KORVA_FIN.ESPECIE_COBRANCA WHERE DESCRICAO LIKE :wordsearch"},
                                         1);
    if (codigo.IsNull()) return;
    edtEspecieCobranca->SetText(rtl::VarToStr(codigo));
    edtEspecieCobrancaExit(edtEspecieCobranca);
}

void Self::edtEspecieCobrancaExit(rtl::TObject*) {
    const std::string texto = rtl::Trim(edtEspecieCobranca->Text());
    auto bancoLivre = [this](bool livre) {
        rd::Habilitado(edtBanco, livre);
        btnBanco->SetEnabled(livre);
    };
    if (texto.empty()) {
        edtDescricaoEspecieCobranca->SetText("< Todos >");
        bancoLivre(true);
        return;
    }
    rd::Linha e({"SELECT DESCRICAO, TIPO, CODIGO_BANCO FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :id"},
                {{"id", rtl::Variant(rtl::StrToFloatDef(texto, 0))}});
    edtDescricaoEspecieCobranca->SetText(e.Vazia() ? std::string() : e.Texto("DESCRICAO"));
    edtContaCorrente->SetText("");
    edtDescricaoContaCorrente->SetText("");
    v_sequencial_conta_corrente = 0;
    if (!e.Vazia() && e.Texto("TIPO") == "CO" && rd::SemValor(rd::Campo("BANCO_CORRESPONDENTE"))) {
        // Bank collection: the kind names the bank.
        edtBanco->SetText(rtl::VarToStr(e["CODIGO_BANCO"]));
        edtBancoExit(edtBanco);
        edtBancoEnter(edtBanco);
        bancoLivre(false);
    } else {
        bancoLivre(true);
    }
}

// ---- bank and account -------------------------------------------------------------------------------------------

void Self::btnBancoClick(rtl::TObject*) {
    const rtl::Variant codigo =
        PesquisaGlobal({"Select Nome \"Nome\", codigo_banco \"Código\" FROM KORVA_FIN.Banco WHERE Nome LIKE :wordsearch"}, 2);
    if (codigo.IsNull()) return;
    edtBancoEnter(edtBanco);
    edtBanco->SetText(rtl::VarToStr(codigo));
    edtBancoExit(edtBanco);
}

void Self::edtBancoEnter(rtl::TObject*) { OldCodBanco = Numero(edtBanco); }

void Self::edtBancoExit(rtl::TObject*) {
    const double banco = Numero(edtBanco);
    if (banco == 0) {
        NewCodBanco = 0;
        edtDescricaoBanco->SetText("");
        rtl::Abort();
    }
    rd::Linha b({"SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :banco"}, {{"banco", rtl::Variant(banco)}});
    if (b.Vazia()) RecusaEdit("Banco inválido! Verifique!", edtBanco);
    edtDescricaoBanco->SetText(b.Texto("NOME"));
    NewCodBanco = banco;
    if (rd::Numero(U_KORVA::RetornaConfiguracao("conta_corrente_titulo_receber")) != 1 || NewCodBanco == OldCodBanco)
        return;
    // Another bank brings its default account.
    const bool local = DetalheAberto().nUtilizaEmpresaLocal == 1;
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA, CC.NOME");
    q.SQL().Add("  FROM KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.BANCO B");
    q.SQL().Add(" WHERE CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE AND B.CODIGO_BANCO = :CODIGO_BANCO");
    if (local) q.SQL().Add(std::string("   AND CC.CODIGO_EMPRESA") + kContaDaEmpresa);
    q.ParamByName("CODIGO_BANCO").SetAsFloat(banco);
    if (local) q.ParamByName("CODIGO_EMPRESA").SetValue(rd::Campo("CODIGO_EMPRESA").Value());
    q.Open();
    if (q.IsEmpty() || rd::SemValor(q.FieldByName("NUMERO_CONTA"))) return;
    v_sequencial_conta_corrente = rd::Numero(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE"));
    edtContaCorrente->SetText(q.FieldByName("NUMERO_CONTA").AsString());
    edtDescricaoContaCorrente->SetText(q.FieldByName("NOME").AsString());
}

rtl::Variant Self::pesquisaContaCorrente(int colunaRetorno) {
    const bool local = DetalheAberto().nUtilizaEmpresaLocal == 1;
    return PesquisaGlobal({"SELECT C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", B.NOME \"Banco\", A.NOME \"Agência\",",
                     "       C.SEQUENCIAL_CONTA_CORRENTE \"ID\"",
                     "  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B",
                     " WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND B.CODIGO_BANCO = A.CODIGO_BANCO",
                     "   AND B.CODIGO_BANCO = :CODIGO_BANCO AND C.NOME LIKE :WORDSEARCH",
                     local ? std::string("   AND C.CODIGO_EMPRESA") + kContaDaEmpresa : std::string()},
                    colunaRetorno,
                    {{"CODIGO_BANCO", rtl::Variant(Numero(edtBanco))},
                     {"CODIGO_EMPRESA", rd::Campo("CODIGO_EMPRESA_LOCAL").Value()}});
}

void Self::btnContaCorrenteClick(rtl::TObject*) {
    const rtl::Variant chave = pesquisaContaCorrente(5);
    if (chave.IsNull()) return;
    MostraConta(chave);
}

void Self::MostraConta(const rtl::Variant& chave) {
    v_sequencial_conta_corrente = rd::Numero(chave);
    edtContaCorrente->SetText(rtl::VarToStr(
        U_KORVA::RetornaCampo("korva_fin.conta_corrente", "NUMERO_CONTA", "sequencial_conta_corrente", "", chave)));
    edtDescricaoContaCorrente->SetText(
        rtl::VarToStr(U_KORVA::RetornaCampo("korva_fin.conta_corrente", "nome", "sequencial_conta_corrente", "", chave)));
}

// The accounts numbered as typed in the agencies of the typed bank, of the
// local company (or one it is a branch of) when the local company rules.
void Self::ContasDoBanco(db::TQuery& q, const char* colunas) {
    const bool local = DetalheAberto().nUtilizaEmpresaLocal == 1;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add(std::string("SELECT ") + colunas + " FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A");
    q.SQL().Add(" WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND A.CODIGO_BANCO = :CODIGO_BANCO");
    q.SQL().Add("   AND C.NUMERO_CONTA = :CONTA");
    if (local) q.SQL().Add(std::string("   AND C.CODIGO_EMPRESA") + kContaDaEmpresa);
    q.ParamByName("CODIGO_BANCO").SetAsFloat(Numero(edtBanco));
    q.ParamByName("CONTA").SetAsString(rtl::Trim(edtContaCorrente->Text()));
    if (local) q.ParamByName("CODIGO_EMPRESA").SetValue(rd::Campo("CODIGO_EMPRESA_LOCAL").Value());
    q.Open();
}

void Self::edtContaCorrenteEnter(rtl::TObject*) { OldCodBanco = Numero(edtBanco); }

void Self::edtContaCorrenteExit(rtl::TObject*) {
    auto limpa = [this] {
        v_sequencial_conta_corrente = 0;
        edtContaCorrente->SetText("0");
        edtDescricaoContaCorrente->SetText("");
    };
    const std::string conta = rtl::Trim(edtContaCorrente->Text());
    if (conta.empty() || rtl::StrToFloatDef(conta, -1) == 0) {
        v_sequencial_conta_corrente = 0;
        edtDescricaoContaCorrente->SetText("");
        return;
    }
    try {
        // The account is read among the bank's own: the same number may
        // belong to another bank or company.
        db::TQuery q(nullptr);
        ContasDoBanco(q, "C.SEQUENCIAL_CONTA_CORRENTE, C.NOME");
        if (q.RecordCount() < 2) {
            v_sequencial_conta_corrente = q.IsEmpty() ? 0 : rd::Numero(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE"));
            edtDescricaoContaCorrente->SetText(q.IsEmpty() ? std::string() : q.FieldByName("NOME").AsString());
            return;
        }
        vcl::MessageDlg("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na "
                        "pesquisa a seguir!",
                        vcl::mtWarning, vcl::TMsgDlgButtons{vcl::mbOK});
        const rtl::Variant chave = pesquisaContaCorrente(5);
        if (chave.IsNull()) {
            limpa();
            return;
        }
        MostraConta(chave);
    } catch (const std::exception&) {
        limpa();
    }
}

void Self::cxRadioGroupValorClick(rtl::TObject*) { MostraValor(); }

// ---- generate and undo ------------------------------------------------------------------------------------------

void Self::ReabreGerados() {
    rd::Reabre(*Q_TituloReceberGerado, {{"sequencial_titulo_receber", rd::Campo("CHAVE").Value()}});
}

void Self::Q_TituloReceberGeradoAfterOpen(db::TDataSet& d) {
    for (const char* c : {"VALOR", "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO"})
        if (auto* f = dynamic_cast<db::TNumericField*>(d.FindField(c))) f->DisplayFormat = ",0.00";
    if (auto* f = dynamic_cast<db::TNumericField*>(d.FindField("MORA_DIARIA"))) f->DisplayFormat = ",0.0000";
}

void Self::B_GravarClick(rtl::TObject*) {
    if (B_Gravar->Caption() == "&Gravar") {
        // The toolbar takes no focus: the box typed last is left first, so
        // that its exit fills, clears or refuses as leaving it does.
        foundation_detail::ExecutaOnExit(*this, false);
        const double banco = Numero(edtBanco);
        rd::Linha b({"SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :banco"}, {{"banco", rtl::Variant(banco)}});
        if (b.Vazia()) RecusaEdit("Banco inválido! Verifique!", edtBanco);
        // The key passed on is one of the bank's accounts with the typed
        // number: the one chosen when it is among them, else the only one;
        // a key left from another bank never reaches the new title.
        db::TQuery q(nullptr);
        ContasDoBanco(q, "C.SEQUENCIAL_CONTA_CORRENTE");
        double conta = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            const double chave = rd::Numero(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE"));
            if (chave == v_sequencial_conta_corrente || q.RecordCount() == 1) {
                conta = chave;
                break;
            }
        }
        if (conta == 0) RecusaEdit("Número da conta inválido ou não pertence ao Banco! Verifique!", edtContaCorrente);
        if (conta != v_sequencial_conta_corrente) MostraConta(rtl::Variant(conta));

        rd::Executa("BEGIN korva_fin.pkg_titulo_receber.gera_titulo_complementar(:titulo, :numero, :empenho, :especie, "
                    ":banco, :conta, :vencimento, :origem, :tipo); COMMIT; END;",
                    {{"titulo", rd::Campo("CHAVE").Value()},
                     {"numero", rtl::Variant(edtTitulo->Text())},
                     {"empenho", rtl::Variant(Numero(edtContaContabil))},
                     {"especie", rtl::Variant(Numero(edtEspecieCobranca))},
                     {"banco", rtl::Variant(banco)},
                     {"conta", rtl::Variant(v_sequencial_conta_corrente)},
                     {"vencimento", rtl::Variant(rtl::DateOf(edtDataVencimento->Date()))},
                     {"origem", rtl::Variant(v_origem_processo)},
                     {"tipo", rtl::Variant(std::string(Atualizado() ? "VT" : "VA"))}});
        ReabreGerados();
        if (Q_TituloReceberGerado->IsEmpty()) return;
        vcl::MessageDlg("Conversão realizada com sucesso! Gerado a Chave " +
                            TextoInteiro(rd::Numero(Q_TituloReceberGerado->FieldByName("SEQUENCIAL_TITULO_RECEBER"))),
                        vcl::mtInformation, vcl::TMsgDlgButtons{vcl::mbOK});
        Gerado(true);
        return;
    }
    if (vcl::MessageDlg("Deseja realmente desfazer a Conversão do Título?", vcl::mtConfirmation,
                        vcl::TMsgDlgButtons{vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    rd::Reabre(*Q_VerificaBoleto,
               {{"sequencial_titulo_receber", Q_TituloReceberGerado->FieldByName("SEQUENCIAL_TITULO_RECEBER").Value()}});
    if (!Q_VerificaBoleto->IsEmpty()) {
        vcl::MessageDlg("Operação não permitida o boleto já foi impresso!", vcl::mtError, vcl::TMsgDlgButtons{vcl::mbOK});
        return;
    }
    rd::Executa("BEGIN korva_fin.pkg_titulo_receber.exclui_titulo_complementar(:titulo); COMMIT; END;",
                {{"titulo", rd::Campo("CHAVE").Value()}});
    ReabreGerados();
    if (!Q_TituloReceberGerado->IsEmpty()) return;
    vcl::MessageDlg("Conversão desfeita com sucesso!", vcl::mtInformation, vcl::TMsgDlgButtons{vcl::mbOK});
    Gerado(false);
}

void Self::b_detalheClick(rtl::TObject*) {
    ReabreGerados();
    auto* v = vcl::CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>(this, DS_TituloReceberGerado);
    struct Libera {
        TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza* f;
        ~Libera() { f->Free(); }
    } libera{v};
    v->ShowModal();
}

std::string Self::TipoParametrizacao(double ATituloReceber) {
    rd::Linha c({"SELECT CC.TIPO_REMESSA FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.CONTA_CORRENTE CC",
                 " WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo",
                 "   AND CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"},
                {{"titulo", rtl::Variant(ATituloReceber)}});
    return c.Vazia() ? std::string() : c.Texto("TIPO_REMESSA");
}

void Self::fechaQueriesPlugBoleto() {
    for (db::TQuery* q : {Q_ParametrosPlugBoleto, Q_Obs_Banco, Q_SolicitaPlugBoleto}) q->Close();
}

void Self::habilitaQueriesPlugBoleto() {
    for (db::TQuery* q : {Q_ParametrosPlugBoleto, Q_Obs_Banco}) {
        q->Close();
        q->Open();
    }
}

void Self::b_imprimeClick(rtl::TObject*) {
    TF_Titulo_Receber_Novo_Detalhe& d = DetalheAberto();
    rd::Reabre(*d.Q_ParametrosVenda, {{"codigo_empresa", rd::Campo("CODIGO_EMPRESA").Value()}});
    ReabreGerados();
    if (Q_TituloReceberGerado->IsEmpty()) return;
    const rtl::Variant gerado = Q_TituloReceberGerado->FieldByName("SEQUENCIAL_TITULO_RECEBER").Value();
    rd::Reabre(*Q_VerificaBoleto, {{"sequencial_titulo_receber", gerado}});
    if (!Q_VerificaBoleto->IsEmpty()) {
        const std::string tipo = TipoParametrizacao(rd::Numero(gerado));
        if (tipo != "PM" && tipo != "PA") {
            U_EdocImpressaoBoleto::ImprimeBoletoGuardado(
                this, rd::Numero(F_Titulo_Receber_Novo->Q_Titulo_Receber->FieldByName("CODIGO_EMPRESA")),
                rd::Numero(gerado), true, false);
            return;
        }
        Q_ParametrosPlugBoleto->SQL().SetText(FSQLPlugBoleto);
        habilitaQueriesPlugBoleto();
        U_ServicosPlugBoleto::IncluirBoletoPlugBoleto(*Q_ParametrosPlugBoleto, *Q_Obs_Banco, nullptr);
        Q_SolicitaPlugBoleto->Close();
        Q_SolicitaPlugBoleto->Open();
        U_ServicosPlugBoleto::ImprimirBoletosPlugBoletoLote(*Q_SolicitaPlugBoleto, "Print", nullptr, "");
        return;
    }
    const db::TField& correspondente = Q_TituloReceberGerado->FieldByName("SEQ_CONTA_CORRESPONDENTE");
    const double conta = rd::SemValor(correspondente)
                             ? rd::Numero(Q_TituloReceberGerado->FieldByName("SEQUENCIAL_CONTA_CORRENTE"))
                             : rd::Numero(correspondente);
    auto* dialogo = vcl::CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this, d.TelasBoleto());
    struct Libera {
        TF_Titulo_Receber_Novo_Detalhe_Boleto* f;
        ~Libera() {
            if (F_Titulo_Receber_Novo_Detalhe_Boleto == f) F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
            f->Free();
        }
    } libera{dialogo};
    if (!U_KORVA::VerificaHomologacaoBoleto(Q_TituloReceberGerado->FieldByName("NUMERO_CONTA").AsString(), true, conta,
                                            rd::Numero(Q_TituloReceberGerado->FieldByName("ID_ESPECIE_COBRANCA"))))
        return;
    F_Titulo_Receber_Novo_Detalhe_Boleto = dialogo;
    dialogo->setSequencialTitulo(rd::Numero(gerado));
    dialogo->habilitaOpcaoValorDocumento(!d.Q_ParametrosVenda->IsEmpty() &&
                                         d.Q_ParametrosVenda->FieldByName("DESCONTO_ABATIMENTO_BOLETO").AsInteger() == 1);
    dialogo->ShowModal();
}

// ---- the generated title's view ---------------------------------------------------------------------------------

TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(
    rtl::TComponent* AOwner, db::TDataSource* Fonte)
    : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza");
    SetCaption("Detalhes Título Receber");
    ClientWidth = 620;
    static const std::pair<const char*, const char*> kCampos[] = {
        {"Chave", "SEQUENCIAL_TITULO_RECEBER"},
        {"Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM"},
        {"Empresa", "RAZAO_SOCIAL_EMPRESA"},
        {"Espécie", "DESCRICAO_ESPECIE_TITULO"},
        {"Número", "NUMERO_TITULO"},
        {"Cliente", "RAZAO_SOCIAL_CLIENTE"},
        {"Emitente", "EMITENTE"},
        {"Agente", "RAZAO_SOCIAL_REPRESENTANTE"},
        {"Empenho", "DESCRICAO_EMPENHO"},
        {"Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA"},
        {"Banco", "NOME_BANCO"},
        {"Objeto Custo", "DESCRICAO_OBJETO_CUSTO"},
        {"Conta Corrente", "NOME_CONTA_CORRENTE"},
        {"Emissão", "DATA_EMISSAO"},
        {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL"},
        {"Vencimento", "DATA_VENCIMENTO"},
        {"Moeda", "DESCRICAO_INDICE"},
        {"Valor", "VALOR"},
        {"Multa", "MULTA"},
        {"Mora Diária", "MORA_DIARIA"},
        {"Desconto", "DESCONTO"},
        {"Abatimento", "ABATIMENTO"},
        {"Valor Atualizado", "VALOR_ATUALIZADO"},
        {"Nº Título Banco", "NUMERO_TITULO_BANCO"},
        {"Observação", "DESC_OBSERVACAO"},
    };
    int y = 40;
    for (const auto& [rotulo, campo] : kCampos) {
        Make<TLabel>(this, this, std::string("lbl") + campo).Caption(rotulo).Bounds(8, y, 140, 16);
        TDBText* t = Make<TDBText>(this, this, std::string("txt") + campo).Bounds(150, y, 460, 16).Get();
        t->SetDataSource(Fonte);
        t->SetDataField(campo);
        y += 20;
    }
    ClientHeight = y + 8;
}
