-- The tax number of the supplier's head office.
ALTER TABLE KORVA_MAT.FORNECEDOR ADD (
  CGC_MATRIZ  VARCHAR2(20)
);
