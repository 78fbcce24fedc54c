-- The warehouse administrator's entity.
ALTER TABLE KORVA_VEN.ARMAZEM_EXPORTACAO ADD (
  ID_ENTIDADE  NUMBER
);
