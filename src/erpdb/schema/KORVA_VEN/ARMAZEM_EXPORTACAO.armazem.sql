-- The import layout of the warehouse's reception file.
ALTER TABLE KORVA_VEN.ARMAZEM_EXPORTACAO ADD (
  ID_LAYOUT_INTEGRACAO_RET_FAT  NUMBER
);
