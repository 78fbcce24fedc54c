-- The users of an ordinary approval level of purchase orders (database
-- users, ALL_USERS.USER_ID).
CREATE TABLE KORVA_MAT.USUARIO_ALCADA (
  SEQUENCIAL_ALCADA  NUMBER NOT NULL,
  USER_ID            NUMBER NOT NULL,
  PRIMARY KEY (SEQUENCIAL_ALCADA, USER_ID)
);
