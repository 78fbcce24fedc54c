-- The supplier's trade name and account type, and the block that stops
-- new titles of it (KORVA_MAT.SITUACAO_FORNECEDOR answers 'B').
ALTER TABLE KORVA_MAT.FORNECEDOR ADD (
  NOME_FANTASIA  VARCHAR2(150),
  TIPO_CONTA     VARCHAR2(2),
  BLOQUEADO      NUMBER(1)
);
