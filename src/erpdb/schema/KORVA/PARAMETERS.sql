-- The installation's name.
CREATE TABLE KORVA.PARAMETERS (
  NAME  VARCHAR2(100)
);
