-- The states a manifest's trip crosses, in order.
CREATE TABLE KORVA_FIS.MDFE_UF_PERCURSO (
  ID_MDFE_UF_PERCURSO  NUMBER NOT NULL PRIMARY KEY,
  ID_MDFE              NUMBER NOT NULL,
  UF                   VARCHAR2(2)
);
