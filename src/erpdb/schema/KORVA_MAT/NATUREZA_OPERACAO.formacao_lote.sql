-- CFOPs of the remittances for export lot formation.
ALTER TABLE KORVA_MAT.NATUREZA_OPERACAO ADD (
  REMESSA_FORMACAO_LOTE  NUMBER(1)
);
