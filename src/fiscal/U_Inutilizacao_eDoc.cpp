#include "fiscal/U_Inutilizacao_eDoc.h"

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/Events.h"
#include "fiscal/U_Inutilizacao_Comum.h"
#include "fiscal/U_eDoc_Comum.h"
#include "fiscal/U_eDoc_Nativo.h"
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

using U_eDoc_Comum::ApagaAte;
using vcl::Make;

TF_Inutilizacao_eDoc* F_Inutilizacao_eDoc = nullptr;

namespace U_Inutilizacao_eDoc {
double vTipoInutilizacao = 0;
std::string vProtocolo;
std::string vRetorno;
}  // namespace U_Inutilizacao_eDoc

using namespace U_Inutilizacao_eDoc;

namespace {

[[noreturn]] void Recusa(const std::string& texto, vcl::TMsgDlgType tipo = vcl::mtError) {
    vcl::MessageDlg(texto, tipo, {vcl::mbOK});
    throw rtl::EAbort();
}

// The word rejeição in upper case without accents, or with its accents in any case.
bool TemRejeicao(const std::string& texto) {
    if (texto.find("REJEICAO") != std::string::npos) return true;
    return rtl::AnsiUpperCase(texto).find(rtl::AnsiUpperCase("rejeição")) != std::string::npos;
}

}  // namespace

TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(rtl::TComponent* AOwner) : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    SetName("F_Inutilizacao_eDoc");
    U_Inutilizacao_Comum::PreparaDialogo(*this, "Inutilização", 420);
    ClearOnFree(F_Inutilizacao_eDoc);

    Q_Inutilizacoes = Make<db::TQuery>(this, "Q_Inutilizacoes").Get();
    Q_Inutilizacoes->SetDatabaseName("Data_Base");
    for (const char* l :
         {"SELECT /*9037*/ I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL, I.MOTIVO, SUBSTR(I.MOTIVO, 1, 250) MOTIVO_FORMATADO,",
          "       I.DATA_CRIACAO, I.NUMERO_PROTOCOLO, I.USUARIO_CRIACAO, I.INDICADOR_OPERACAO, I.ID_INUTILIZACAO_NFE,",
          "       DECODE(:NOTA_SERVICO_ELETRONICA, 1, 'M', P.MENSAGEIRO) MENSAGEIRO",
          "  FROM KORVA_MAT.INUTILIZACAO_NFE I",
          "  LEFT JOIN KORVA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = I.CODIGO_EMPRESA",
          " WHERE I.CODIGO_EMPRESA = :CODIGO_EMPRESA AND I.NUMERO_PROTOCOLO IS NOT NULL",
          "   AND (:NOTA_SERVICO_ELETRONICA = 0 OR I.SERIE = (SELECT TO_CHAR(V.SERIE_NFSE) FROM KORVA_VEN.PARAMETROS V",
          "                                                   WHERE V.CODIGO_EMPRESA = I.CODIGO_EMPRESA))",
          " ORDER BY I.DATA_CRIACAO DESC"})
        Q_Inutilizacoes->SQL().Add(l);
    Q_inutilizacaoEdoc = Make<db::TQuery>(this, "Q_inutilizacaoEdoc").Get();
    Q_inutilizacaoEdoc->SetDatabaseName("Data_Base");
    for (const char* l : {"SELECT /*9037*/ NUMERO_INICIAL, NUMERO_FINAL, SUBSTR(MOTIVO, 1, 60) MOTIVO, SERIE, DATA_CRIACAO,",
                          "       NUMERO_PROTOCOLO, USUARIO_CRIACAO, ID_INUTILIZACAO_NFE, CODIGO_EMPRESA, INDICADOR_OPERACAO",
                          "  FROM KORVA_MAT.INUTILIZACAO_NFE WHERE ID_INUTILIZACAO_NFE = :id_inutilizacao_nfe"})
        Q_inutilizacaoEdoc->SQL().Add(l);
    Q_inutilizacaoEdoc->SetCachedUpdates(true);
    UPD_inutilizacaoEdoc = Make<db::TUpdateSQL>(this, "UPD_inutilizacaoEdoc").Get();
    for (const char* l : {"INSERT INTO KORVA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL,",
                          "       DATA_CRIACAO, USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, INDICADOR_OPERACAO)",
                          "VALUES (:ID_INUTILIZACAO_NFE, :SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, SYSDATE, USER, :MOTIVO,",
                          "       :CODIGO_EMPRESA, :NUMERO_PROTOCOLO, :INDICADOR_OPERACAO)"})
        UPD_inutilizacaoEdoc->InsertSQL().Add(l);
    Q_inutilizacaoEdoc->SetUpdateObject(UPD_inutilizacaoEdoc);
    DS_Inutilizacoes = Make<db::TDataSource>(this, "DS_Inutilizacoes").Get();
    DS_Inutilizacoes->SetDataSet(Q_Inutilizacoes);
    DS_inutilizacaoEdoc = Make<db::TDataSource>(this, "DS_inutilizacaoEdoc").Get();
    DS_inutilizacaoEdoc->SetDataSet(Q_inutilizacaoEdoc);

    auto campo = [this](const char* nome, const char* titulo, const char* coluna, int esquerda, int largura) {
        return U_Inutilizacao_Comum::Campo(*this, DS_inutilizacaoEdoc, nome, titulo, coluna, esquerda, 56, largura);
    };
    edtSerie = campo("edtSerie", "Série", "SERIE", 8, 60);
    edtFaixaInicial = campo("edtFaixaInicial", "Faixa Inicial", "NUMERO_INICIAL", 76, 100);
    edtFaixaFinal = campo("edtFaixaFinal", "Faixa Final", "NUMERO_FINAL", 184, 100);
    Make<TLabel>(this, this, "lblOperacao").Caption("Operação").Pos(292, 40);
    cmbOperacao = Make<TComboBox>(this, this, "cmbOperacao").Bounds(292, 56, 120, 21);
    cmbOperacao->Style = csDropDownList;
    cmbOperacao->Items.Add("0 - Entrada");
    cmbOperacao->Items.Add("1 - Saída");
    cmbOperacao->SetItemIndex(1);
    Make<TLabel>(this, this, "lblMotivo").Caption("Motivo").Pos(8, 84);
    memoMotivo = Make<TDBMemo>(this, this, "memoMotivo").Bounds(8, 100, 744, 48);
    memoMotivo->SetDataSource(DS_inutilizacaoEdoc);
    memoMotivo->SetDataField("MOTIVO");

    DBGridInutilizacoes =
        U_Inutilizacao_Comum::Lista(*this, DS_Inutilizacoes, 156, 256, {{"INDICADOR_OPERACAO", "Operação"}});
    IdHTTP1 = Make<net::TIdHTTP>(this, "IdHTTP1").Get();

    OnShow = rtl::Bind(this, &TF_Inutilizacao_eDoc::FormShow);
    B_Grava->OnClick = rtl::Bind(this, &TF_Inutilizacao_eDoc::B_GravaClick);
    Q_inutilizacaoEdoc->OnNewRecord = rtl::Bind(this, &TF_Inutilizacao_eDoc::Q_inutilizacaoEdocNewRecord);
    // The direction changes by the mouse only.
    cmbOperacao->OnKeyDown = [](rtl::TObject*, vcl::Word& Key, vcl::TShiftState) { Key = 0; };
    cmbOperacao->OnKeyPress = [](rtl::TObject*, char32_t& Key) { Key = 0; };
}

void TF_Inutilizacao_eDoc::setarTipoInutilizacao(double pnota_servico_eletronica) {
    vTipoInutilizacao = pnota_servico_eletronica;
}
void TF_Inutilizacao_eDoc::setarProtocolo(const std::string& numero_protocolo) { vProtocolo = numero_protocolo; }
void TF_Inutilizacao_eDoc::setarRetorno(const std::string& retorno_edoc) { vRetorno = retorno_edoc; }

void TF_Inutilizacao_eDoc::reabrirConsultas() {
    Q_Inutilizacoes->Close();
    Q_Inutilizacoes->ParamByName("CODIGO_EMPRESA").SetAsFloat(U_KORVA::RetornaEmpresa().AsFloat());
    Q_Inutilizacoes->ParamByName("NOTA_SERVICO_ELETRONICA").SetAsFloat(vTipoInutilizacao == 0 ? 0 : 1);
    Q_Inutilizacoes->Open();
    Q_inutilizacaoEdoc->Close();
    Q_inutilizacaoEdoc->ParamByName("id_inutilizacao_nfe").SetAsFloat(0);
    Q_inutilizacaoEdoc->Open();
}

void TF_Inutilizacao_eDoc::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    reabrirConsultas();
}

void TF_Inutilizacao_eDoc::Q_inutilizacaoEdocNewRecord(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_INUTILIZACAO_NFE").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_MAT.SQ_INUTILIZACAO_NFE"));
    DataSet.FieldByName("INDICADOR_OPERACAO").SetAsInteger(cmbOperacao->ItemIndex());
}

void TF_Inutilizacao_eDoc::gravarEntrada() { U_eDoc_Comum::GravaEntradaCacheada(*Q_inutilizacaoEdoc); }

void TF_Inutilizacao_eDoc::B_GravaClick(rtl::TObject*) {
    if (vcl::MessageDlg("Deseja realmente Inutilizar essa faixa de numeração?", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    ExecutaOnExit();
    inutiliza();
}

void TF_Inutilizacao_eDoc::inutiliza() {
    db::TQuery& e = *Q_inutilizacaoEdoc;
    auto vazio = [&e](const char* c) { return e.IsEmpty() && e.State() != db::dsInsert ? true : e.FieldByName(c).IsNull(); };
    if (vazio("NUMERO_INICIAL")) Recusa("O Campo faixa inicial deve ser preenchido!");
    if (vazio("NUMERO_FINAL")) Recusa("O Campo faixa final deve ser preenchido!");
    if (vazio("SERIE") || rtl::Trim(e.FieldByName("SERIE").AsString()).empty()) Recusa("O Campo Série deve ser preenchido!");
    if (e.FieldByName("NUMERO_FINAL").AsFloat() < e.FieldByName("NUMERO_INICIAL").AsFloat())
        Recusa("O campo faixa inicial não pode ser maior que o campo faixa final!", vcl::mtWarning);
    if (edoc::JustificativaCurta(memoMotivo->Text())) Recusa("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!");
    if (e.State() != db::dsInsert && e.State() != db::dsEdit) e.Edit();
    const double empresa = U_KORVA::RetornaEmpresa().AsFloat();
    e.FieldByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    // The reason goes, and is kept, without the blanks and Enter that end it.
    e.FieldByName("MOTIVO").SetAsString(rtl::Trim(memoMotivo->Text()));
    try {
        inutilizarFaixa(rtl::FloatToStr(e.FieldByName("NUMERO_INICIAL").AsFloat()),
                        rtl::FloatToStr(e.FieldByName("NUMERO_FINAL").AsFloat()), empresa, e.FieldByName("SERIE").AsString(),
                        e.FieldByName("MOTIVO").AsString());
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& ex) {
        throw rtl::Exception(std::string("Problemas ao Inutilizar numeração!\r") + ex.what());
    }
}

void TF_Inutilizacao_eDoc::inutilizarFaixa(const std::string& inicial, const std::string& final, double empresa,
                                           const std::string& serie, const std::string& motivo) {
    try {
        db::TQuery p;
        p.SetDatabaseName("Data_Base");
        for (const char* l : {"SELECT TO_NUMBER(TO_CHAR(SYSDATE, 'YY')) ANO, P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA,",
                              "       P.EDOC_GRUPO, P.EDOC_SENHA, KORVA.SO_NUMERO(E.CGC) CNPJ, P.MENSAGEIRO",
                              "  FROM KORVA_NFE.PARAMETROS P, KORVA_FIS.EMPRESA E",
                              " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"})
            p.SQL().Add(l);
        p.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
        p.Open();
        auto valor = [&p](const char* c) { return p.IsEmpty() ? std::string() : p.FieldByName(c).AsString(); };
        const std::string ano = p.IsEmpty() ? std::string() : rtl::FloatToStr(p.FieldByName("ANO").AsFloat());
        const std::string cnpj = valor("CNPJ");
        // The company's own setting chooses the route, as the list's column
        // does: a company without past voidings must reach its server too.
        const std::string mensageiro = vTipoInutilizacao != 0 ? std::string("M") : valor("MENSAGEIRO");
        if (mensageiro != "M") {
            if (!F_eDoc_Nativo) throw rtl::Exception("Gerenciador de documentos eletrônicos não está aberto.");
            const U_KORVA::TRetornoManager r = F_eDoc_Nativo->InutilizarNFe(ano, cnpj, "55", serie, inicial, final, motivo);
            vcl::MessageDlg(r.codigoRetorno + " - " + r.descricaoRetorno, vcl::mtInformation, {vcl::mbOK});
            if (r.codigoRetorno != "102") return;
            Q_inutilizacaoEdoc->FieldByName("NUMERO_PROTOCOLO").SetAsString(r.protocolo);
            const double id = Q_inutilizacaoEdoc->FieldByName("ID_INUTILIZACAO_NFE").AsFloat();
            gravarEntrada();
            try {
                db::TQuery x;
                x.SetDatabaseName("Data_Base");
                x.SQL().Add("UPDATE KORVA_MAT.INUTILIZACAO_NFE SET XML = :XML WHERE ID_INUTILIZACAO_NFE = :ID");
                x.ParamByName("XML").SetAsMemo(r.XML.Text());
                x.ParamByName("ID").SetAsFloat(id);
                x.ExecSQL();
            } catch (const std::exception& ex) {
                throw rtl::Exception(std::string("Problemas ao setar o XML da inutilizacao!\r") + ex.what());
            }
            reabrirConsultas();
            return;
        }
        ServerURL = U_eDoc_Comum::ConfiguraClienteManager(*IdHTTP1, p, cnpj);
        IdHTTP1->Request.ContentType = "application/x-www-form-urlencoded";
        rtl::TStringList campos;
        campos.Add("Grupo=" + valor("EDOC_GRUPO"));
        campos.Add("CNPJ=" + cnpj);
        campos.Add("Ano=" + ano);
        campos.Add("Serie=" + serie);
        campos.Add("NFIni=" + inicial);
        campos.Add("NFFin=" + final);
        campos.Add("Justificativa=" + motivo);
        const std::string caminho = vTipoInutilizacao != 0 ? "/ManagerAPIWeb/nfse/inutiliza" : "/ManagerAPIWeb/nfe/inutiliza";
        const std::string resposta = U_eDoc_Comum::PostaFormulario(*IdHTTP1, ServerURL + caminho, campos);
        validaException(resposta);
        validaRetornoInutilizacao(resposta);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& ex) {
        vcl::MessageDlg(std::string("Problemas ao inutilizar faixa de numeração!\r") + ex.what(), vcl::mtError,
                        {vcl::mbOK});
    }
}

void TF_Inutilizacao_eDoc::validaException(const std::string& texto) {
    if (texto.find("|102|") != std::string::npos && texto.find("EXCEPTION") == std::string::npos && !TemRejeicao(texto))
        return;
    U_Inutilizacao_Comum::RecusaResposta(texto);
}

void TF_Inutilizacao_eDoc::validaRetornoInutilizacao(const std::string& retorno) {
    std::string texto = rtl::Trim(retorno);
    for (char& c : texto)
        if (c == '|' || c == ';') c = ' ';
    const size_t branco = texto.find(' ');
    const std::string protocolo = branco == std::string::npos ? texto : texto.substr(0, branco);
    texto = branco == std::string::npos ? std::string() : texto.substr(branco + 1);
    ApagaAte(texto, ',');
    setarProtocolo(protocolo);
    setarRetorno(texto);
    if (Q_inutilizacaoEdoc->State() != db::dsInsert && Q_inutilizacaoEdoc->State() != db::dsEdit) Q_inutilizacaoEdoc->Edit();
    Q_inutilizacaoEdoc->FieldByName("NUMERO_PROTOCOLO").SetAsString(protocolo);
    gravarEntrada();
    vcl::MessageDlg(texto, vcl::mtInformation, {vcl::mbOK});
    reabrirConsultas();
}
