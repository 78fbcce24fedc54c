-- The head office's tax number of a supplier's branch.
ALTER TABLE KORVA_MAT.FORNECEDOR ADD (
  CGC_MATRIZ  VARCHAR2(20)
);
