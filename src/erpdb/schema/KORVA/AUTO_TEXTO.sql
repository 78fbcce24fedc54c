-- Message templates with placeholders, tied to a notification process.
CREATE TABLE KORVA.AUTO_TEXTO (
  ID_AUTO_TEXTO            NUMBER NOT NULL PRIMARY KEY,
  ASSUNTO                  VARCHAR2(400),
  MENSAGEM                 VARCHAR2(4000),
  ID_PROCESSO_NOTIFICACAO  NUMBER
);
