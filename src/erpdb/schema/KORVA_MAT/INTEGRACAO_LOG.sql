-- One row per call made through the integration registry: the resource,
-- the business record, what went out and came back, and whether the
-- attempt still waits to be resolved.
CREATE TABLE KORVA_MAT.INTEGRACAO_LOG (
  ID_INTEGRACAO_LOG      NUMBER NOT NULL PRIMARY KEY,
  ID_INTEGRACAO_RECURSO  NUMBER,
  TIMESTAMP_LOG          DATE,
  IDENTIFICADOR          VARCHAR2(400),
  CHAVE                  VARCHAR2(100),
  SITUACAO               VARCHAR2(100),
  JSON_ENVIO             CLOB,
  JSON_RETORNO           CLOB,
  MENSAGEM_RETORNO       VARCHAR2(4000),
  RESOLVE_INTEGRACAO     NUMBER(1),
  ID_RESOLVE_INTEGRACAO  NUMBER,
  CAMPO1                 VARCHAR2(400),
  DATA_CRIACAO_LOG       DATE
);
CREATE INDEX KORVA_MAT.IX_INTEGRACAO_LOG_CHAVE ON KORVA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_RECURSO, CHAVE);
