-- A material's warehouse may be switched off for it.
ALTER TABLE KORVA_MAT.ESTOQUE ADD (
  ATIVO  NUMBER(1) DEFAULT 1
);
