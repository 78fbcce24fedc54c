-- The description an expense contract is known by.
ALTER TABLE KORVA_FIN.CONTRATO ADD (
  DESCRICAO  VARCHAR2(200)
);
