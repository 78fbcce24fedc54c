-- A resource's service path and the ERP's scheduling of it, with the outcome
-- of its last run.
ALTER TABLE KORVA_MAT.INTEGRACAO_RECURSO ADD (
  STORED_PROCEDURE     VARCHAR2(400),
  FREQUENCIA           NUMBER,
  ID_JOB               NUMBER,
  ULTIMA_MENSAGEM      VARCHAR2(100),
  RESOLVE_AUTOMATICO   NUMBER(1)
);
