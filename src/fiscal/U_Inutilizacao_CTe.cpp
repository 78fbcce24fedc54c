#include "fiscal/U_Inutilizacao_CTe.h"

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/Events.h"
#include "fiscal/U_Inutilizacao_Comum.h"
#include "fiscal/U_eDoc_Comum.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_Inutilizacao_CTe* F_Inutilizacao_CTe = nullptr;

namespace U_Inutilizacao_CTe {
std::string vProtocolo;
std::string vRetorno;
double vEmitenteDefault = 0;
}  // namespace U_Inutilizacao_CTe


namespace {

[[noreturn]] void RecusaEntrada(const std::string& texto, vcl::TMsgDlgType tipo = vcl::mtError) {
    vcl::MessageDlg(texto, tipo, {vcl::mbOK});
    throw rtl::EAbort();
}

// The CT-e carriers: entities whose carrier row issues CT-e.
constexpr const char* kTransportadorasCTe =
    " FROM KORVA_VEN.ENTIDADE EN, KORVA_VEN.TRANSPORTADORA T"
    " WHERE T.ID_ENTIDADE = EN.ID_ENTIDADE AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1";

db::TQuery* ConsultaDoDialogo(rtl::TComponent* dono, const char* nome, std::initializer_list<const char*> linhas) {
    db::TQuery* q = Make<db::TQuery>(dono, nome).Get();
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

}  // namespace

TF_Inutilizacao_CTe::TF_Inutilizacao_CTe(rtl::TComponent* AOwner) : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    SetName("F_Inutilizacao_CTe");
    U_Inutilizacao_Comum::PreparaDialogo(*this, "Inutilização CTe", 460);
    ClearOnFree(F_Inutilizacao_CTe);

    Q_inutilizacaoCTe = ConsultaDoDialogo(
        this, "Q_inutilizacaoCTe",
        {"SELECT I.NUMERO_INICIAL, I.NUMERO_FINAL, SUBSTR(I.MOTIVO, 1, 60) MOTIVO, I.SERIE, I.DATA_CRIACAO,",
         "       I.NUMERO_PROTOCOLO, I.USUARIO_CRIACAO, I.ID_CTE_INUTILIZACAO, I.CODIGO_EMPRESA, E.RAZAO_SOCIAL,",
         "       I.ID_ENTIDADE_EMIT, EN.NOME, KORVA.SO_NUMERO(EN.CPF_CNPJ) CNPJ",
         "  FROM KORVA_FIS.CTE_INUTILIZACAO I",
         "  LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = I.CODIGO_EMPRESA",
         "  LEFT JOIN KORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = I.ID_ENTIDADE_EMIT",
         " WHERE I.ID_CTE_INUTILIZACAO = :id_cte_inutilizacao"});
    Q_inutilizacaoCTe->SetCachedUpdates(true);
    UPD_inutilizacaoCTe = Make<db::TUpdateSQL>(this, "UPD_inutilizacaoCTe").Get();
    for (const char* l :
         {"INSERT INTO KORVA_FIS.CTE_INUTILIZACAO (ID_CTE_INUTILIZACAO, SERIE, NUMERO_INICIAL, NUMERO_FINAL,",
          "       DATA_CRIACAO, USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, ID_ENTIDADE_EMIT)",
          "VALUES (:ID_CTE_INUTILIZACAO, :SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, SYSDATE, USER, :MOTIVO,",
          "       :CODIGO_EMPRESA, :NUMERO_PROTOCOLO, :ID_ENTIDADE_EMIT)"})
        UPD_inutilizacaoCTe->InsertSQL().Add(l);
    Q_inutilizacaoCTe->SetUpdateObject(UPD_inutilizacaoCTe);
    Q_Inutilizacoes = ConsultaDoDialogo(this, "Q_Inutilizacoes",
                               {"SELECT I.*, SUBSTR(I.MOTIVO, 1, 250) MOTIVO_FORMATADO",
                                "  FROM KORVA_FIS.CTE_INUTILIZACAO I",
                                " WHERE I.NUMERO_PROTOCOLO IS NOT NULL AND I.ID_ENTIDADE_EMIT = :id_entidade_emit",
                                " ORDER BY I.DATA_CRIACAO DESC"});
    Q_Empresa = ConsultaDoDialogo(this, "Q_Empresa",
                         {"SELECT E.CODIGO_EMPRESA \"Empresa\",",
                          "       '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL \"Razão Social\"",
                          "  FROM KORVA_FIS.EMPRESA E",
                          " WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS)",
                          " ORDER BY 2"});
    Q_BuscaEntidade = ConsultaDoDialogo(this, "Q_BuscaEntidade",
                               {"SELECT KORVA.SO_NUMERO(CPF_CNPJ) CNPJ, NOME FROM KORVA_VEN.ENTIDADE",
                                " WHERE ID_ENTIDADE = :id_entidade"});
    auto fonte = [this](const char* nome, db::TDataSet* ds) {
        db::TDataSource* s = Make<db::TDataSource>(this, nome).Get();
        s->SetDataSet(ds);
        return s;
    };
    DS_inutilizacaoCTe = fonte("DS_inutilizacaoCTe", Q_inutilizacaoCTe);
    DS_Inutilizacoes = fonte("DS_Inutilizacoes", Q_Inutilizacoes);
    DS_Empresa = fonte("DS_Empresa", Q_Empresa);

    Make<TLabel>(this, this, "lblEmpresa").Caption("Empresa").Pos(8, 40);
    DBLookupComboBox1 = Make<TDBLookupComboBox>(this, this, "DBLookupComboBox1").Bounds(8, 56, 360, 21).Get();
    DBLookupComboBox1->SetListSource(DS_Empresa);
    DBLookupComboBox1->KeyField = "Empresa";
    DBLookupComboBox1->ListField = "Razão Social";
    Make<TLabel>(this, this, "lblEmitenteTitulo").Caption("Emitente").Pos(376, 40);
    edtEmitente = Make<TEdit>(this, this, "edtEmitente").Bounds(376, 56, 80, 21).Get();
    sbEmitente = Make<TSpeedButton>(this, this, "sbEmitente").Bounds(458, 56, 22, 21).Get();
    lblEmitente = Make<TLabel>(this, this, "lblEmitente").Pos(484, 60).FontStyle({fsBold}).FontColor(clNavy).Get();
    auto campo = [this](const char* nome, const char* titulo, const char* coluna, int esquerda, int largura) {
        return U_Inutilizacao_Comum::Campo(*this, DS_inutilizacaoCTe, nome, titulo, coluna, esquerda, 100, largura);
    };
    edtSerie = campo("edtSerie", "Série", "SERIE", 8, 60);
    edtFaixaInicial = campo("edtFaixaInicial", "Faixa Inicial", "NUMERO_INICIAL", 76, 100);
    edtFaixaFinal = campo("edtFaixaFinal", "Faixa Final", "NUMERO_FINAL", 184, 100);
    Make<TLabel>(this, this, "lblMotivo").Caption("Motivo").Pos(8, 128);
    memoMotivo = Make<TDBMemo>(this, this, "memoMotivo").Bounds(8, 144, 744, 48).Get();
    memoMotivo->SetDataSource(DS_inutilizacaoCTe);
    memoMotivo->SetDataField("MOTIVO");
    memoMotivo->MaxLength = 60;

    DBGridInutilizacoes = U_Inutilizacao_Comum::Lista(*this, DS_Inutilizacoes, 200, 252, {});
    IdHTTP1 = Make<net::TIdHTTP>(this, "IdHTTP1").Get();

    OnShow = rtl::Bind(this, &TF_Inutilizacao_CTe::FormShow);
    B_Grava->OnClick = rtl::Bind(this, &TF_Inutilizacao_CTe::B_GravaClick);
    sbEmitente->OnClick = rtl::Bind(this, &TF_Inutilizacao_CTe::sbEmitenteClick);
    edtEmitente->OnExit = rtl::Bind(this, &TF_Inutilizacao_CTe::edtEmitenteExit);
    edtEmitente->OnKeyDown = rtl::Bind(this, &TF_Inutilizacao_CTe::edtEmitenteKeyDown);
    DBLookupComboBox1->OnCloseUp = rtl::Bind(this, &TF_Inutilizacao_CTe::DBLookupComboBox1CloseUp);
    Q_inutilizacaoCTe->AfterInsert = rtl::Bind(this, &TF_Inutilizacao_CTe::Q_inutilizacaoCTeAfterInsert);
    Q_inutilizacaoCTe->BeforePost = rtl::Bind(this, &TF_Inutilizacao_CTe::Q_inutilizacaoCTeBeforePost);
}

void TF_Inutilizacao_CTe::setarProtocolo(const std::string& numero_protocolo) { U_Inutilizacao_CTe::vProtocolo = numero_protocolo; }
void TF_Inutilizacao_CTe::setarRetorno(const std::string& retorno_edoc) { U_Inutilizacao_CTe::vRetorno = retorno_edoc; }

void TF_Inutilizacao_CTe::Editando() {
    db::TQuery& e = *Q_inutilizacaoCTe;
    if (e.State() == db::dsInsert || e.State() == db::dsEdit) return;
    if (e.IsEmpty())
        e.Append();
    else
        e.Edit();
}

double TF_Inutilizacao_CTe::CodigoEmitente() const {
    return rtl::StrToFloatDef(rtl::Trim(edtEmitente->Text()), 0);
}

void TF_Inutilizacao_CTe::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    Q_inutilizacaoCTe->Close();
    // Never a stored voiding: the entry opens empty and takes only the new one.
    Q_inutilizacaoCTe->ParamByName("id_cte_inutilizacao").Clear();
    Q_inutilizacaoCTe->Open();
    Q_Empresa->Close();
    Q_Empresa->Open();
    DBLookupComboBox1->SetKeyValue(U_KORVA::RetornaEmpresa());
    Editando();
    if (!Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT").IsNull()) atualizaGrid();
    if (vEmitente <= 0) {
        setarEmitenteDefault();
    } else {
        edtEmitente->SetText(rtl::FloatToStr(vEmitente));
        edtEmitenteExit(edtEmitente);
        edtSerie->SetFocus();
    }
}

void TF_Inutilizacao_CTe::setarEmitenteDefault() {
    U_Inutilizacao_CTe::vEmitenteDefault = 0;
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add(std::string("SELECT EN.ID_ENTIDADE, EN.CODIGO_ENTIDADE") + kTransportadorasCTe +
                " AND KORVA.SO_NUMERO(EN.CPF_CNPJ) = (SELECT KORVA.SO_NUMERO(E.CGC) FROM KORVA_FIS.EMPRESA E"
                " WHERE E.CODIGO_EMPRESA = :EMPRESA)");
    const rtl::Variant empresa = DBLookupComboBox1->KeyValue();
    q.ParamByName("EMPRESA").SetAsFloat(empresa.IsNullOrEmpty() ? 0 : empresa.AsFloat());
    q.Open();
    if (q.IsEmpty()) return;
    Editando();
    Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT").SetAsFloat(q.FieldByName("ID_ENTIDADE").AsFloat());
    U_Inutilizacao_CTe::vEmitenteDefault = q.FieldByName("ID_ENTIDADE").AsFloat();
    if (CodigoEmitente() == 0) edtEmitente->SetText(q.FieldByName("CODIGO_ENTIDADE").AsString());
    edtEmitenteExit(edtEmitente);
}

void TF_Inutilizacao_CTe::sbEmitenteClick(rtl::TObject*) {
    edtEmitente->SetFocus();
    const rtl::Variant id = PesquisaGlobal5()->Open(
        std::string("SELECT EN.CODIGO_ENTIDADE \"Emitente\", EN.NOME \"Razão Social\", EN.ID_ENTIDADE") +
            kTransportadorasCTe + " ORDER BY EN.NOME",
        3, 2, 1, pgWordSearch);
    if (!id.IsNullOrEmpty()) {
        Editando();
        Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT").SetValue(id);
        const rtl::Variant codigo = U_KORVA::RetornaCampo("KORVA_VEN.ENTIDADE", "CODIGO_ENTIDADE", "ID_ENTIDADE", "", id);
        edtEmitente->SetText(codigo.IsNullOrEmpty() ? std::string() : codigo.AsString());
    }
    edtEmitenteExit(edtEmitente);
}

void TF_Inutilizacao_CTe::edtEmitenteExit(rtl::TObject*) {
    const double codigo = CodigoEmitente();
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add(std::string("SELECT EN.ID_ENTIDADE, EN.NOME") + kTransportadorasCTe + " AND EN.CODIGO_ENTIDADE = :CODIGO");
    q.ParamByName("CODIGO").SetAsString(rtl::FormatFloat("0", codigo));
    q.Open();
    if (codigo != 0) lblEmitente->SetCaption(q.IsEmpty() ? std::string() : q.FieldByName("NOME").AsString());
    Editando();
    db::TField& emitente = Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT");
    if (q.IsEmpty())
        emitente.Clear();
    else
        emitente.SetAsFloat(q.FieldByName("ID_ENTIDADE").AsFloat());
    const rtl::Variant nome =
        emitente.IsNull() ? rtl::Variant() : U_KORVA::RetornaCampo("KORVA_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", "", emitente.Value());
    Q_inutilizacaoCTe->FieldByName("NOME").SetValue(nome);
    atualizaGrid();
}

void TF_Inutilizacao_CTe::edtEmitenteKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3) sbEmitente->Click();
}

void TF_Inutilizacao_CTe::DBLookupComboBox1CloseUp(rtl::TObject*) {
    atualizaGrid();
    setarEmitenteDefault();
}

void TF_Inutilizacao_CTe::atualizaGrid() {
    Q_Inutilizacoes->Close();
    db::TField& emitente = Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT");
    Q_Inutilizacoes->ParamByName("id_entidade_emit").SetAsFloat(emitente.IsNull() ? 0 : emitente.AsFloat());
    Q_Inutilizacoes->Open();
}

void TF_Inutilizacao_CTe::Q_inutilizacaoCTeAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_CTE_INUTILIZACAO").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIS.SQ_CTE_INUTILIZACAO"));
}

void TF_Inutilizacao_CTe::Q_inutilizacaoCTeBeforePost(db::TDataSet& DataSet) {
    if (U_Inutilizacao_CTe::vEmitenteDefault == 0) DataSet.FieldByName("CODIGO_EMPRESA").Clear();
}

void TF_Inutilizacao_CTe::B_GravaClick(rtl::TObject*) {
    if (vcl::MessageDlg("Deseja realmente Inutilizar essa faixa de numeração?", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    // The toolbar takes no focus: a carrier typed and not left is taken as
    // leaving its box takes it, so the range goes out for the carrier shown.
    ExecutaOnExit();
    inutiliza();
}

void TF_Inutilizacao_CTe::inutiliza() {
    db::TQuery& e = *Q_inutilizacaoCTe;
    Editando();
    auto vazio = [&e](const char* c) { return e.FieldByName(c).IsNull() || rtl::Trim(e.FieldByName(c).AsString()).empty(); };
    if (vazio("NUMERO_INICIAL")) RecusaEntrada("O Campo faixa inicial deve ser preenchido!");
    if (vazio("NUMERO_FINAL")) RecusaEntrada("O Campo faixa final deve ser preenchido!");
    if (vazio("SERIE")) RecusaEntrada("O Campo Série deve ser preenchido!");
    if (vazio("ID_ENTIDADE_EMIT")) RecusaEntrada("O Emitente deve ser preenchido!");
    if (e.FieldByName("NUMERO_FINAL").AsFloat() < e.FieldByName("NUMERO_INICIAL").AsFloat())
        RecusaEntrada("O campo faixa inicial não pode ser maior que o campo faixa final!", vcl::mtWarning);
    if (edoc::JustificativaCurta(memoMotivo->Text())) RecusaEntrada("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!");
    const rtl::Variant empresa = DBLookupComboBox1->KeyValue();
    e.FieldByName("CODIGO_EMPRESA").SetValue(empresa);
    // The reason goes, and is kept, without the blanks and Enter that end it.
    e.FieldByName("MOTIVO").SetAsString(rtl::Trim(memoMotivo->Text()));
    try {
        enviarInutilizacaoCTe(rtl::FloatToStr(e.FieldByName("NUMERO_INICIAL").AsFloat()),
                              rtl::FloatToStr(e.FieldByName("NUMERO_FINAL").AsFloat()),
                              empresa.IsNullOrEmpty() ? 0 : empresa.AsFloat(), e.FieldByName("SERIE").AsString(),
                              e.FieldByName("MOTIVO").AsString());
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& ex) {
        throw rtl::Exception(std::string("Problemas ao Inutilizar numeração!\r") + ex.what());
    }
}

void TF_Inutilizacao_CTe::enviarInutilizacaoCTe(const std::string& inicial, const std::string& final, double empresa,
                                                const std::string& serie, const std::string& motivo) {
    try {
        db::TQuery p;
        p.SetDatabaseName("Data_Base");
        for (const char* l :
             {"SELECT TO_CHAR(SYSDATE, 'YY') ANO, P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA,",
              "       P.MENSAGEIRO, (SELECT KORVA.SO_NUMERO(EN.CPF_CNPJ) FROM KORVA_VEN.ENTIDADE EN",
              "                       WHERE EN.ID_ENTIDADE = :ID_ENTIDADE_EMIT) CNPJ",
              "  FROM KORVA_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"})
            p.SQL().Add(l);
        p.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
        p.ParamByName("ID_ENTIDADE_EMIT").SetAsFloat(Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT").AsFloat());
        p.Open();
        // A company the voiding cannot serve gets its notice alone: it is
        // no failure of the request.
        auto recusa = [](const std::string& aviso) { vcl::MessageDlg(aviso, vcl::mtError, {vcl::mbOK}); };
        if (p.IsEmpty()) {
            recusa("Parâmetros não cadastrados para empresa " + rtl::FloatToStr(empresa) + "! Por Favor verifique!");
            return;
        }
        Q_BuscaEntidade->Close();
        Q_BuscaEntidade->ParamByName("id_entidade").SetAsFloat(Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT").AsFloat());
        Q_BuscaEntidade->Open();
        if (p.FieldByName("MENSAGEIRO").AsString() != "M") {
            recusa("A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o "
                   "serviço de Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001");
            return;
        }
        ServerURL = U_eDoc_Comum::ConfiguraClienteManager(*IdHTTP1, p, p.FieldByName("CNPJ").AsString());
        IdHTTP1->Request.ContentType = "application/x-www-form-urlencoded";
        rtl::TStringList campos;
        campos.Add("Ano=" + rtl::IntToStr(rtl::StrToIntDef(p.FieldByName("ANO").AsString(), 0)));
        campos.Add("cnpj=" + Q_BuscaEntidade->FieldByName("CNPJ").AsString());
        campos.Add("Serie=" + serie);
        campos.Add("CTIni=" + inicial);
        campos.Add("CTFin=" + final);
        campos.Add("Justificativa=" + motivo);
        // The six lines also go as one text, as the server reads them; the
        // form encodes it with the other values, once.
        campos.Add("arquivo=" + campos.Text());
        const std::string resposta =
            U_eDoc_Comum::PostaFormulario(*IdHTTP1, ServerURL + "/ManagerAPIWeb/cte/inutiliza", campos);
        validaException(resposta);
        validaRetornoInutilizacao(resposta);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& ex) {
        vcl::MessageDlg(std::string("Problemas ao inutilizar faixa de numeração!\r") + ex.what(), vcl::mtError,
                        {vcl::mbOK});
    }
}

void TF_Inutilizacao_CTe::validaException(const std::string& retorno) {
    if (retorno.find("EXCEPTION") == std::string::npos &&
        rtl::UpperCase(retorno).find("REJEICAO") == std::string::npos && retorno.find("|102|") != std::string::npos)
        return;
    U_Inutilizacao_Comum::RecusaResposta(retorno);
}

void TF_Inutilizacao_CTe::validaRetornoInutilizacao(const std::string& retorno) {
    std::string texto = U_KORVA::SubstituiTexto(U_KORVA::SubstituiTexto(rtl::Trim(retorno), "|", " "), ";", " ");
    const size_t branco = texto.find(' ');
    const std::string protocolo = branco == std::string::npos ? texto : texto.substr(0, branco);
    U_eDoc_Comum::ApagaAte(texto, ' ');
    U_eDoc_Comum::ApagaAte(texto, ' ');  // the return code
    setarProtocolo(protocolo);
    setarRetorno(texto);
    Editando();
    Q_inutilizacaoCTe->FieldByName("NUMERO_PROTOCOLO").SetAsString(protocolo);
    U_eDoc_Comum::GravaEntradaCacheada(*Q_inutilizacaoCTe);
    Q_inutilizacaoCTe->Append();
    vcl::MessageDlg(texto, vcl::mtInformation, {vcl::mbOK});
    // Reopened for the carrier it showed, now with the new voiding.
    Q_Inutilizacoes->Close();
    Q_Inutilizacoes->Open();
}
