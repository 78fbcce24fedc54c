-- Messages stored for sending (ENVIADO 0 until delivered elsewhere).
CREATE TABLE KORVA.NOTIFICACAO (
  ID_NOTIFICACAO           NUMBER NOT NULL PRIMARY KEY,
  ID_PROCESSO_NOTIFICACAO  NUMBER,
  DATA_CRIACAO             DATE,
  USUARIO_CRIACAO          VARCHAR2(30),
  TIPO                     VARCHAR2(1),
  REMETENTE                VARCHAR2(200),
  DESTINATARIO             VARCHAR2(4000),
  ASSUNTO                  VARCHAR2(400),
  MENSAGEM                 CLOB,
  ENVIADO                  NUMBER(1),
  TABELA                   VARCHAR2(100),
  CHAVE                    VARCHAR2(100),
  CODIGO_EMPRESA           NUMBER
);
