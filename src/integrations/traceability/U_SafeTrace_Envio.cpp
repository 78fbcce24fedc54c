#include "integrations/traceability/U_SafeTrace_Envio.h"

#include <dlfcn.h>

#include <memory>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "foundation/U_DataModule_Library.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Progresso.h"
#include "foundation/detail/Consulta.h"
#include "integrations/traceability/U_SafeTrace_Dados.h"
#include "integrations/traceability/U_SafeTrace_Mensagens.h"
#include "rtl/CodePage.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace U_SafeTrace {

using foundation_detail::Consulta;

namespace {

using TEnvioXML = const char* (*)(const char*, const char*, const char*, const char*);

// Unloaded on every exit of the call.
struct TBiblioteca {
    void* handle = nullptr;
    ~TBiblioteca() {
        if (handle) ::dlclose(handle);
    }
};

std::string UltimoErroDl() {
    const char* e = ::dlerror();
    return e ? e : "";
}

// The own connection: the module's parameters plus the BLOB sizes, the
// application role, NLS and the company of "DEFAULT COMPANY".
std::unique_ptr<db::TDatabase> AbreConexaoSafeTrace() {
    auto conexao = std::make_unique<db::TDatabase>(nullptr);
    conexao->SetDatabaseName("SafeTrace");
    conexao->DriverName = "ORACLE";
    conexao->LoginPrompt = false;
    conexao->AfterConnect = [](db::TDatabase& Sender) {
        U_DataModule_Library::HabilitaPapelAplicacao(Sender.DatabaseName());
        Consulta q(Sender.DatabaseName());
        q.Linha("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
        q.ExecSQL();
        const double empresa = rtl::StrToFloatDef(rtl::Trim(Sender.Params().Values("DEFAULT COMPANY")), 1);
        q.SQL().Clear();
        q.Linha("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
        q.ParamByName("empresa").SetAsFloat(empresa);
        q.ExecSQL();
    };
    U_DataModule_Library::ConexaoAuxiliar(*conexao, {{"BLOB SIZE", "32768"}, {"BLOBS TO CACHE", "32768"}});
    return conexao;
}

}  // namespace

void ChamaEnvioXMLSafeTrace(const std::string& Url, const std::string& Xml, const std::string& Usuario,
                            const std::string& Senha, std::string& Resposta) {
    const std::string caminho = rtl::ApplicationDir() + kBibliotecaSafeTrace;
    if (!rtl::FileExists(caminho))
        throw rtl::Exception("DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique.");
    TBiblioteca biblioteca;
    biblioteca.handle = ::dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca.handle) throw rtl::Exception(UltimoErroDl());
    try {
        ::dlerror();
        auto envio = reinterpret_cast<TEnvioXML>(::dlsym(biblioteca.handle, "envioXML"));
        if (!envio) throw rtl::Exception(UltimoErroDl());
        // The library owns the answer: copied, never freed here.
        const char* resposta = envio(Url.c_str(), Xml.c_str(), Usuario.c_str(), Senha.c_str());
        Resposta = rtl::FromAnsi(resposta ? resposta : "");
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Falha na comunicação com o WebService Safe Trace ") + e.what());
    }
}

void EnviaXMLPedidoSafeTrace(const std::string& Url, const std::string& Usuario, const std::string& Senha,
                             std::string& Resposta, double SequencialPedido, double SequencialRomaneio) {
    Resposta.clear();
    auto conexao = AbreConexaoSafeTrace();
    std::string respostas;
    {
        Consulta q(conexao->DatabaseName());
        q.Linha("select p.sequencial_pedido, sp.xml_remessa")
            .Linha("  from korva_ven.pedido p, korva_fin.cliente c, korva_ven.safetrace_pedido sp")
            .Linha(" where p.codigo_cliente = c.codigo_cliente")
            .Linha("   and c.ativo_safe_trace = 1")
            .Linha("   and sp.sequencial_pedido = p.sequencial_pedido")
            .Linha("   and p.sequencial_romaneio = :sequencial_romaneio")
            .Linha("   and p.sequencial_pedido = :sequencial_pedido")
            .Linha("   and sp.xml_remessa is not null");
        q.ParamByName("sequencial_romaneio").SetAsFloat(SequencialRomaneio);
        q.ParamByName("sequencial_pedido").SetAsFloat(SequencialPedido);
        q.Open();
        const std::string url = rtl::ToAnsi(Url), usuario = rtl::ToAnsi(Usuario), senha = rtl::ToAnsi(Senha);
        for (; !q.Eof(); q.Next()) {
            const std::string xml = rtl::ToAnsi(q.FieldByName("xml_remessa").AsString());
            std::string resposta;
            ChamaEnvioXMLSafeTrace(url, xml, usuario, senha, resposta);
            respostas += respostas.empty() ? resposta : ", " + resposta;
        }
        q.Close();
    }
    conexao->Close();
    Resposta = respostas;
}

void NotificaFalhaSafeTrace(const std::string& Destinatario, const std::string& Resposta, double CodigoEmpresa,
                            double IdAutoTexto, double SequencialRomaneio) {
    // Any failure here, reads included, is shown to the user: it must not
    // take the place of the send's own failure, which the caller raises next.
    try {
        std::string remetente, assunto, mensagem;
        double processo = 0;
        {
            Consulta t;
            t.Linha("SELECT PN.REMETENTE_DEFAULT, PN.ID_PROCESSO_NOTIFICACAO, AUT.ASSUNTO, AUT.MENSAGEM")
                .Linha("  FROM KORVA.PROCESSO_NOTIFICACAO PN, KORVA.AUTO_TEXTO AUT")
                .Linha(" WHERE PN.ID_PROCESSO_NOTIFICACAO = AUT.ID_PROCESSO_NOTIFICACAO")
                .Linha("   AND AUT.ID_AUTO_TEXTO = :ID_AUTO_TEXTO");
            t.ParamByName("ID_AUTO_TEXTO").SetAsFloat(IdAutoTexto);
            t.Open();
            if (!t.IsEmpty()) {
                remetente = t.FieldByName("REMETENTE_DEFAULT").AsString();
                processo = t.FieldByName("ID_PROCESSO_NOTIFICACAO").AsFloat();
                assunto = t.FieldByName("ASSUNTO").AsString();
                mensagem = t.FieldByName("MENSAGEM").AsString();
            }
        }
        double idSafeTrace = 0;
        {
            Consulta s;
            s.Linha("SELECT ID_SAFETRACE FROM KORVA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
            s.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(SequencialRomaneio);
            s.Open();
            if (!s.IsEmpty()) idSafeTrace = s.FieldByName("ID_SAFETRACE").AsFloat();
        }
        if (mensagem.empty())
            mensagem = "Falha ao enviar o XML de Integração Safe Trace para o romanenio <SEQUENCIAL_ROMANEIO>.";
        mensagem += Resposta;
        mensagem = rtl::StringReplace(mensagem, "<SEQUENCIAL_ROMANEIO>", rtl::FloatToStr(SequencialRomaneio),
                                      rtl::rfReplaceAll | rtl::rfIgnoreCase);
        if (assunto.empty()) assunto = "Falha envio/estrutura Integração Safe Trace";
        const double id = U_KORVA::RetornaSequencia("KORVA.SQ_NOTIFICACAO");
        Consulta n;
        n.Linha("BEGIN")
            .Linha("  INSERT INTO KORVA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO,")
            .Linha("    USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE,")
            .Linha("    CODIGO_EMPRESA)")
            .Linha("  VALUES (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, TRUNC(SYSDATE), TRIM(USER), 'E', :REMETENTE,")
            .Linha("    :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, 'KORVA_VEN.SAFETRACE', :CHAVE, :CODIGO_EMPRESA);")
            .Linha("  COMMIT;")
            .Linha("END;");
        n.ParamByName("ID_NOTIFICACAO").SetAsFloat(id);
        n.ParamByName("ID_PROCESSO_NOTIFICACAO").SetAsFloat(processo);
        n.ParamByName("REMETENTE").SetAsString(remetente);
        n.ParamByName("DESTINATARIO").SetAsString(Destinatario);
        n.ParamByName("ASSUNTO").SetAsString(assunto);
        n.ParamByName("MENSAGEM").SetAsMemo(mensagem);
        n.ParamByName("CHAVE").SetAsFloat(idSafeTrace);
        n.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
        n.ExecSQL();
    } catch (const std::exception& e) {
        vcl::MessageDlg(std::string("Erro ao gerar Notificação. Erro: ") + e.what(), vcl::mtError, {vcl::mbOK});
    }
}

void EnviaRomaneioSafeTrace(std::string& Xml, bool Gravar, double SequencialRomaneio, double CodigoEmpresa) {
    Xml.clear();
    std::string url, usuario, senha, destinatario;
    double idAutoTexto = 0;
    {
        Consulta p;
        p.Linha("SELECT INTEGRA_SAFE_TRACE, URL_SAFE_TRACE, USUARIO_SAFE_TRACE, SENHA_SAFE_TRACE,")
            .Linha("       DESTINATARIO_SAFE_TRACE, ID_AUTO_TEXTO_SAFE_TRACE")
            .Linha("  FROM KORVA_VEN.PARAMETROS")
            .Linha(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
        p.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
        p.Open();
        if (p.IsEmpty() || p.FieldByName("INTEGRA_SAFE_TRACE").AsFloat() != 1) return;
        url = p.FieldByName("URL_SAFE_TRACE").AsString();
        usuario = p.FieldByName("USUARIO_SAFE_TRACE").AsString();
        senha = p.FieldByName("SENHA_SAFE_TRACE").AsString();
        destinatario = p.FieldByName("DESTINATARIO_SAFE_TRACE").AsString();
        idAutoTexto = p.FieldByName("ID_AUTO_TEXTO_SAFE_TRACE").AsFloat();
    }
    if (url.empty()) throw rtl::Exception("URL do webservice não está parametrizado!");
    if (usuario.empty()) throw rtl::Exception("O Usuário do webservice não está parametrizado!");
    if (senha.empty()) throw rtl::Exception("A Senha do webservice não está parametrizado!");
    if (destinatario.empty())
        throw rtl::Exception(
            "O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!");

    // The answer of the last send that completed, for the notification.
    std::string ultimaResposta;
    try {
        usuario = rtl::Trim(usuario);
        senha = rtl::Trim(senha);
        Consulta pedidos;
        AbrePedidosSafeTrace(pedidos, 0, SequencialRomaneio);
        for (; !pedidos.Eof(); pedidos.Next()) {
            const double pedido = pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
            {
                std::unique_ptr<romaneio> dados = GeraDadosSafeTrace(pedido, SequencialRomaneio);
                if (Gravar) GravaXMLSafeTrace(*dados, SequencialRomaneio);
            }
            std::string resposta;
            EnviaXMLPedidoSafeTrace(url, usuario, senha, resposta, pedido, SequencialRomaneio);
            ultimaResposta = resposta;
            if (rtl::UpperCase(resposta).find("FALHA") != std::string::npos)
                throw rtl::Exception(resposta + " Pedido: " + rtl::FloatToStr(pedido));
            AtualizaEnvioSafeTrace("E", SequencialRomaneio);
        }
    } catch (const std::exception& e) {
        const std::string erro = e.what();
        AtualizaSituacaoSafeTrace("P", SequencialRomaneio);
        NotificaFalhaSafeTrace(destinatario, ultimaResposta, CodigoEmpresa, idAutoTexto, SequencialRomaneio);
        throw rtl::Exception("Falha no envio do XML. Erro: " + erro);
    }
}

void ExibeLogSafeTrace(vcl::TRichEdit* Editor, const std::string& Texto, vcl::TColor Cor) {
    U_Progresso::LinhaProgresso(Editor, Texto, Cor);
}

}  // namespace U_SafeTrace
