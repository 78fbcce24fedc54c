-- Inconsistencies left by a failed online accounting run, listed and then
-- cleared by the error handler.
CREATE TABLE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA  NUMBER,
  DATA            DATE,
  CHAVE           VARCHAR2(100),
  ESPECIE         VARCHAR2(30),
  DOCUMENTO       VARCHAR2(100),
  DESCRICAO_ERRO  VARCHAR2(4000)
);
