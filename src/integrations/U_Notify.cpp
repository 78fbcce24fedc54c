#include "integrations/U_Notify.h"

#include <filesystem>
#include <memory>

#include "db/Query.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace {

std::unique_ptr<db::TQuery> Consulta() {
    auto q = std::make_unique<db::TQuery>(nullptr);
    q->SetDatabaseName("Data_Base");
    return q;
}

// Every occurrence of Tag in Texto replaced, letter case ignored.
std::string Substitui(const std::string& Texto, const std::string& Tag, const std::string& Valor) {
    if (Tag.empty()) return Texto;
    const std::string alvo = rtl::UpperCase(Tag);
    const std::string maiusculo = rtl::UpperCase(Texto);
    std::string r;
    size_t i = 0;
    for (size_t p; (p = maiusculo.find(alvo, i)) != std::string::npos; i = p + alvo.size())
        r += Texto.substr(i, p - i) + Valor;
    return r + Texto.substr(i);
}

// The attachment belongs to the entity: an unset or 0 owner means every one.
bool DaEntidade(const TAnexo& a, const TEntidade& e) {
    if (a.idEntidade.IsNull() || a.idEntidade.IsEmpty()) return true;
    const std::string id = rtl::VarToStr(a.idEntidade);
    return id == "0" || id == rtl::VarToStr(e.idEntidade);
}

}  // namespace

bool TEntidade::adicionarTag(const rtl::Variant& variavel, const rtl::Variant& valor) {
    Tags.emplace_back(variavel, valor);
    return true;
}

TNotificacoes::TNotificacoes() : Entidade(new TEntidade) {}

TNotificacoes::~TNotificacoes() {
    for (int i = 0; i < ListaAnexos.Count(); ++i) delete Anexo(i);
    delete Entidade;
}

TF_Notify::TF_Notify(rtl::TComponent* AOwner) : vcl::TForm(AOwner) { SetName("F_Notify"); }

std::string TF_Notify::getTamanhoArquivoFormatado(const std::string& Caminho) {
    std::error_code ec;
    const double tamanho = double(std::filesystem::file_size(Caminho, ec));
    const double n = ec ? 0 : tamanho;
    if (n > 1073741824.0) return rtl::FormatFloat("#.## Gb", n / 1073741824.0);
    if (n > 1048576.0) return rtl::FormatFloat("#.## Mb", n / 1048576.0);
    if (n > 1024.0) return rtl::FormatFloat("#.## Kb", n / 1024.0);
    return rtl::FormatFloat("#.## bytes", n);
}

bool TF_Notify::notificar(const rtl::TStringList& pListaNotificacoes) {
    bool resultado = true;
    for (int i = 0; i < pListaNotificacoes.Count(); ++i) {
        auto& n = *static_cast<TNotificacoes*>(pListaNotificacoes.Objects(i));
        TEntidade& entidade = *n.Entidade;

        auto seq = Consulta();
        seq->SQL().Add("SELECT KORVA.SQ_NOTIFICACAO.NEXTVAL ID FROM DUAL");
        seq->Open();
        const double id = seq->FieldByName("ID").AsFloat();

        std::vector<TAnexo*> anexos;
        for (int a = 0; a < n.ListaAnexos.Count(); ++a)
            if (DaEntidade(*n.Anexo(a), entidade)) anexos.push_back(n.Anexo(a));
        for (auto& [tag, valor] : entidade.Tags) {
            if (rtl::UpperCase(rtl::VarToStr(tag)) != "<LISTA_ANEXO>") continue;
            std::string nomes;
            for (const TAnexo* a : anexos) nomes += (nomes.empty() ? "" : "; ") + rtl::VarToStr(a->nomeArquivo);
            valor = nomes;
        }
        std::string mensagem = rtl::VarToStr(n.mensagem), assunto = rtl::VarToStr(n.assunto);
        for (const auto& [tag, valor] : entidade.Tags) {
            mensagem = Substitui(mensagem, rtl::VarToStr(tag), rtl::VarToStr(valor));
            assunto = Substitui(assunto, rtl::VarToStr(tag), rtl::VarToStr(valor));
        }

        try {
            auto q = Consulta();
            q->SQL().Add("BEGIN");
            q->SQL().Add("  INSERT INTO KORVA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO,");
            q->SQL().Add("    USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE,");
            q->SQL().Add("    CODIGO_EMPRESA)");
            q->SQL().Add("  VALUES (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, SYSDATE, TRIM(USER), 'E', :REMETENTE,");
            q->SQL().Add("    :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE, :CODIGO_EMPRESA);");
            q->SQL().Add("  COMMIT;");
            q->SQL().Add("END;");
            q->ParamByName("ID_NOTIFICACAO").SetAsFloat(id);
            q->ParamByName("ID_PROCESSO_NOTIFICACAO").SetAsVariant(n.idProcesso);
            q->ParamByName("REMETENTE").SetAsString(rtl::VarToStr(n.remetente));
            q->ParamByName("DESTINATARIO").SetAsString(rtl::VarToStr(n.destinatario));
            q->ParamByName("ASSUNTO").SetAsString(assunto);
            q->ParamByName("MENSAGEM").SetAsMemo(mensagem);
            q->ParamByName("TABELA").SetAsString(rtl::VarToStr(n.tabela));
            q->ParamByName("CHAVE").SetAsVariant(n.chave);
            q->ParamByName("CODIGO_EMPRESA").SetAsVariant(n.codigoEmpresa);
            q->ExecSQL();
            resultado = true;
        } catch (const std::exception& e) {
            vcl::MessageDlg(std::string("Erro ao gerar Notificação. Erro: ") + e.what(), vcl::mtError, {vcl::mbOK});
            resultado = false;
            // Its attachments would belong to no notification, and a stored
            // attachment would report the lost notification as a success.
            continue;
        }

        for (const TAnexo* a : anexos) {
            try {
                const std::string dados = rtl::ReadFileText(rtl::VarToStr(a->caminhoArquivo));
                auto q = Consulta();
                q->SQL().Add("INSERT INTO KORVA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)");
                q->SQL().Add("VALUES (KORVA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)");
                q->ParamByName("ID_NOTIFICACAO").SetAsFloat(id);
                q->ParamByName("ANEXO").SetAsBlob(rtl::Bytes(dados.begin(), dados.end()));
                q->ParamByName("NOME_ARQUIVO").SetAsString(rtl::VarToStr(a->nomeArquivo));
                q->ExecSQL();
                resultado = true;
            } catch (const std::exception& e) {
                vcl::MessageDlg(std::string("Erro ao gerar Anexo Notificação. Erro: ") + e.what(), vcl::mtError,
                                {vcl::mbOK});
                resultado = false;
            }
        }
    }
    return resultado;
}
