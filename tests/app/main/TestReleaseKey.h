#pragma once

// An Ed25519 key pair made for a test, signing program files as the release machine does.

#include <QByteArray>

#include <cryptopp/osrng.h>
#include <cryptopp/xed25519.h>

class Schluessel
{
public:
    Schluessel() : m_signer(m_rng) {}

    /** The public key's 32 bytes. */
    QByteArray Public() const
    {
        const CryptoPP::ed25519Verifier verifier(m_signer);
        const auto &key = dynamic_cast<const CryptoPP::ed25519PublicKey &>(verifier.GetPublicKey());
        return QByteArray(reinterpret_cast<const char *>(key.GetPublicKeyBytePtr()),
                          CryptoPP::ed25519PublicKey::PUBLIC_KEYLENGTH);
    }
    /** The signature over the whole of the data. */
    QByteArray Signiere(const QByteArray &daten)
    {
        QByteArray sig(int(m_signer.MaxSignatureLength()), '\0');
        const size_t n =
            m_signer.SignMessage(m_rng, reinterpret_cast<const CryptoPP::byte *>(daten.constData()),
                                 daten.size(), reinterpret_cast<CryptoPP::byte *>(sig.data()));
        sig.resize(int(n));
        return sig;
    }

private:
    CryptoPP::AutoSeededRandomPool m_rng;
    CryptoPP::ed25519Signer m_signer;
};
