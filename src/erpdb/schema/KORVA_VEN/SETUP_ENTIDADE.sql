-- A user's entity set-up: which entity types the user's lookups offer.
CREATE TABLE KORVA_VEN.SETUP_ENTIDADE (
  ID_SETUP_ENTIDADE  NUMBER NOT NULL PRIMARY KEY,
  USERNAME           VARCHAR2(30)
);
