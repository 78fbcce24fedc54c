-- Keys of the per-category IPI situation translations.
CREATE SEQUENCE KORVA_MAT.SQ_DEPARA_ST_IPI START WITH 1000 INCREMENT BY 1;
