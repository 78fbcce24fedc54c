-- An entity's e-mail addresses by kind (TIPO_MAIL "FI" financial, "FA"
-- billing); ID_CLIENTE_MAIL the customer contact the address belongs to.
CREATE TABLE KORVA_VEN.ENTIDADE_EMAIL (
  ID_ENTIDADE_EMAIL  NUMBER NOT NULL PRIMARY KEY,
  ID_ENTIDADE        NUMBER NOT NULL,
  EMAIL              VARCHAR2(200),
  TIPO_MAIL          VARCHAR2(2),
  ID_CLIENTE_MAIL    NUMBER
);
