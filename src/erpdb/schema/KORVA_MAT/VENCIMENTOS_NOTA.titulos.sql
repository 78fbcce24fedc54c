-- The payee of the compensating title, so that unlinking it from the note
-- takes only its own rows.
ALTER TABLE KORVA_MAT.VENCIMENTOS_NOTA ADD (
  CODIGO_FORNECEDOR  NUMBER
);
