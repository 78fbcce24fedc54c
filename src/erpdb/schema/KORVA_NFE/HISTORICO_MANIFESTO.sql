-- Recipient-manifest events per access key (codes "1"/"CO" confirmation,
-- "2"/"CC" awareness, "3"/"DO" unknown, "4"/"OR" not performed, "X"
-- disagreement).
CREATE TABLE KORVA_NFE.HISTORICO_MANIFESTO (
  ID_HISTORICO_MANIFESTO  NUMBER NOT NULL PRIMARY KEY,
  CHAVE_ACESSO            VARCHAR2(44),
  DATA_EVENTO             DATE,
  EVENTO                  VARCHAR2(2),
  JUSTIFICATIVA           VARCHAR2(4000),
  USUARIO                 VARCHAR2(30),
  WEBSERVICE_RETORNO      CLOB
);
