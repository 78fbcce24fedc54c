-- 1: the supplier holds a court injunction excluding the ICMS from the
-- PIS/COFINS base of its invoices.
ALTER TABLE KORVA_MAT.FORNECEDOR ADD (
  LIMINAR_EXCLUIR_ICMS_BASE_PIS  NUMBER(1)
);
