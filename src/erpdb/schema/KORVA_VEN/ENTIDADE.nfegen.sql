-- The country of a partner's address.
ALTER TABLE KORVA_VEN.ENTIDADE ADD (
  ID_PAIS  NUMBER
);
