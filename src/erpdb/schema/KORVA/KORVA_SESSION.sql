-- Connection parameters the host writes for the module before DBSync.
CREATE TABLE KORVA.KORVA_SESSION (
  NAME      VARCHAR2(100) NOT NULL,
  C_VALUE   VARCHAR2(4000),
  N_VALUE   NUMBER
);
