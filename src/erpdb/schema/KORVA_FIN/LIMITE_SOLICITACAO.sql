-- A request for a new credit limit of a customer; the credit department
-- approves or refuses it outside the module.
CREATE TABLE KORVA_FIN.LIMITE_SOLICITACAO (
  ID_LIMITE_SOLICITACAO        NUMBER NOT NULL PRIMARY KEY,
  CODIGO_CLIENTE               NUMBER NOT NULL,
  DATA                         DATE,
  USUARIO                      VARCHAR2(30),
  VALOR_SOLICITADO             NUMBER(15,2),
  MOTIVO                       VARCHAR2(128),
  SITUACAO                     VARCHAR2(1),
  DATA_SITUACAO                DATE,
  VALOR_ANTERIOR               NUMBER(15,2),
  VALOR_APROVADO               NUMBER(15,2),
  VALOR_RECOMENDADO            NUMBER(15,2),
  OBSERVACAO                   VARCHAR2(2000),
  SEQUENCIAL_SITUACAO_CLIENTE  NUMBER,
  SITUACAO_APROVADA            NUMBER,
  DATA_APROVACAO               DATE,
  USUARIO_APROVACAO            VARCHAR2(30),
  ORIGEM                       VARCHAR2(2)
);
