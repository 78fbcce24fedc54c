-- The supplier's address the shared tax-number choice lists.
ALTER TABLE KORVA_MAT.FORNECEDOR ADD (
  ENDERECO  VARCHAR2(200)
);
