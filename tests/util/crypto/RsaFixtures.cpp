// A 2048-bit RSA key made once with openssl, in each of its text forms, its CryptoAPI blobs and
// its SHA-256 signature of kMessage. The private exponent is 255 bytes long (a leading zero in its
// 256-byte field). Blobs and signature are hexadecimal texts.
#include "tests/util/crypto/RsaFixtures.h"

namespace rsafixtures {

const char kPkcs1PrivatePem[] =
    "-----BEGIN RSA PRIVATE KEY-----\n"
    "MIIEoAIBAAKCAQEAjPdGncPvwkqG3KP8+I6eBVMdBt4i4sauAYzIoTjbHA2vXE5r\n"
    "7p6Iho+AOB9hP0U65hc69C0QUdJh8tGU9NCCSVuMGdEKfveyTRMA+btjdD4NuEHq\n"
    "qRGmnXffxb0V1/lXn7ecRfIykAxbdWsYsWen7LHo3LxpzTtEFbmGTQ8zfZP02PFZ\n"
    "lNb9FUmvCGFnAy1gcHdDe/rp0MtzGm1S3tofQDc1oqN3w581Fg/4iF9p1yaAoK9/\n"
    "PzfN6Q+wkYKuFqbeCg3UH5jakaIxzanLSWQbcnPumqAOkw9ShvkmeVC500OmuoF5\n"
    "vbYjdFC1B5e+624C0r51XDsahKvkKou6oOAcpwIDAQABAoH/OvmIdlHgOAFBEyTG\n"
    "7mlJTLFEmR3LXPmNudmyp9URobd4sEaFQNI+0jXfcPeSTgBEkbgeVPPYiGmXVuKi\n"
    "5Bs0ZH/Ijxs1SzVyFH0Y42sQhyidkWMzWxaGyY7ANnTpjZhtC7yiFBQ32SGo1GXe\n"
    "kF5yZFtGdg0qOvtWgdcDOjRQhRVEIPyJ3trmNdcghBtiymS4CnJAxtjG4RqM4RsL\n"
    "uiP228nm0tnf9kJzjzBedSO9RhKtC4NJoNfWLDTZBHsbrtwp2hs4BXdn473kZ8oR\n"
    "ddI22TU1z57opLsEf6ZwpzArSYhHoYnuG5BR9ilN0ZcBKlo31UO+p8aWeeUB3gwO\n"
    "UH8RAoGBAL+csmA5R/NnBOOPqCzVgA9BdVBI5JPJ3iy09C/elY3xQo9pCmReb4xu\n"
    "uuOT2tBAUabMKT4XuRJDo0ty9VbCJ/Z0dMqS08tqUNVFeGUXNGHLRIiV6OE5n5Rz\n"
    "UJONwRi4iVFtKJoI1k7qJtTPkLG4yRSmzD6lCkW3G4givOngMdT1AoGBALxVxoaC\n"
    "2SeDlHstxPS+vrNeANKdr+PCT0SLxkVSKeWrlhdHzCPk2q7dlaw/P4uZK8jhX56R\n"
    "REmx5gPGKAjbZxJUk2WlZIC/StmvBy0dkMWAaRH5l+cXwR6i8V+Fs4aJM4npSNHD\n"
    "k2Hb9ZSAUVvlUGBf9j1og3ZVYzvxjLAwSUmrAoGAKsnoP3qrKZyox9Rtvs1SkpWQ\n"
    "iAQvHx2mQp+KJCJ1jUQCFBpl2rIIAPk9PNLouzaRxUi0MQyFJKH8Fj4usVgcKnop\n"
    "Fo+hQjyUnnur/g8ngGsu+71WSu1eSH1T0g+Gvml/KLLSrUsp6Gd7kmxjqHxWUwlI\n"
    "dPjQCW9xc34mZ6fMGP0CgYBLjZGF1qos6uE/BR51HKw+IqDr3Sx5jzLjibsxhgOe\n"
    "ylX84uWnJKEB84yevATPCNSC0r7cSuR9N+vRacYXv4S62skCxvXpnFP3vfqAA9NX\n"
    "F+uOtXVV1La5hp6UNnvNpe7SDY8T74SJhocfWtbIqdazwutyuSG78AdOPdm1uLk9\n"
    "3wKBgAOP1d/5gh/K+kM6PinjeFPQbp08Is7gHfkwHjcBMBjjhWKzO+4XA2VnILQW\n"
    "uHLX5u66NWOUOIHhVTHWDX+tTppYnFEl1oPa3C5S8X9gt02bYpoDBbAaLlbW9vW8\n"
    "n5knClrjhu6gSFv+1wkfTSl8IjzCg+IVvcaIRfTZmaIJbZs2\n"
    "-----END RSA PRIVATE KEY-----\n";

const char kPkcs8PrivatePem[] =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIIEugIBADANBgkqhkiG9w0BAQEFAASCBKQwggSgAgEAAoIBAQCM90adw+/CSobc\n"
    "o/z4jp4FUx0G3iLixq4BjMihONscDa9cTmvunoiGj4A4H2E/RTrmFzr0LRBR0mHy\n"
    "0ZT00IJJW4wZ0Qp+97JNEwD5u2N0Pg24QeqpEaadd9/FvRXX+Veft5xF8jKQDFt1\n"
    "axixZ6fssejcvGnNO0QVuYZNDzN9k/TY8VmU1v0VSa8IYWcDLWBwd0N7+unQy3Ma\n"
    "bVLe2h9ANzWio3fDnzUWD/iIX2nXJoCgr38/N83pD7CRgq4Wpt4KDdQfmNqRojHN\n"
    "qctJZBtyc+6aoA6TD1KG+SZ5ULnTQ6a6gXm9tiN0ULUHl77rbgLSvnVcOxqEq+Qq\n"
    "i7qg4BynAgMBAAECgf86+Yh2UeA4AUETJMbuaUlMsUSZHctc+Y252bKn1RGht3iw\n"
    "RoVA0j7SNd9w95JOAESRuB5U89iIaZdW4qLkGzRkf8iPGzVLNXIUfRjjaxCHKJ2R\n"
    "YzNbFobJjsA2dOmNmG0LvKIUFDfZIajUZd6QXnJkW0Z2DSo6+1aB1wM6NFCFFUQg\n"
    "/Ine2uY11yCEG2LKZLgKckDG2MbhGozhGwu6I/bbyebS2d/2QnOPMF51I71GEq0L\n"
    "g0mg19YsNNkEexuu3CnaGzgFd2fjveRnyhF10jbZNTXPnuikuwR/pnCnMCtJiEeh\n"
    "ie4bkFH2KU3RlwEqWjfVQ76nxpZ55QHeDA5QfxECgYEAv5yyYDlH82cE44+oLNWA\n"
    "D0F1UEjkk8neLLT0L96VjfFCj2kKZF5vjG6645Pa0EBRpswpPhe5EkOjS3L1VsIn\n"
    "9nR0ypLTy2pQ1UV4ZRc0YctEiJXo4TmflHNQk43BGLiJUW0omgjWTuom1M+QsbjJ\n"
    "FKbMPqUKRbcbiCK86eAx1PUCgYEAvFXGhoLZJ4OUey3E9L6+s14A0p2v48JPRIvG\n"
    "RVIp5auWF0fMI+Tart2VrD8/i5kryOFfnpFESbHmA8YoCNtnElSTZaVkgL9K2a8H\n"
    "LR2QxYBpEfmX5xfBHqLxX4WzhokzielI0cOTYdv1lIBRW+VQYF/2PWiDdlVjO/GM\n"
    "sDBJSasCgYAqyeg/eqspnKjH1G2+zVKSlZCIBC8fHaZCn4okInWNRAIUGmXasggA\n"
    "+T080ui7NpHFSLQxDIUkofwWPi6xWBwqeikWj6FCPJSee6v+DyeAay77vVZK7V5I\n"
    "fVPSD4a+aX8ostKtSynoZ3uSbGOofFZTCUh0+NAJb3FzfiZnp8wY/QKBgEuNkYXW\n"
    "qizq4T8FHnUcrD4ioOvdLHmPMuOJuzGGA57KVfzi5ackoQHzjJ68BM8I1ILSvtxK\n"
    "5H0369Fpxhe/hLrayQLG9emcU/e9+oAD01cX6461dVXUtrmGnpQ2e82l7tINjxPv\n"
    "hImGhx9a1sip1rPC63K5IbvwB0492bW4uT3fAoGAA4/V3/mCH8r6Qzo+KeN4U9Bu\n"
    "nTwizuAd+TAeNwEwGOOFYrM77hcDZWcgtBa4ctfm7ro1Y5Q4geFVMdYNf61Omlic\n"
    "USXWg9rcLlLxf2C3TZtimgMFsBouVtb29byfmScKWuOG7qBIW/7XCR9NKXwiPMKD\n"
    "4hW9xohF9NmZogltmzY=\n"
    "-----END PRIVATE KEY-----\n";

const char kPkcs1PublicPem[] =
    "-----BEGIN RSA PUBLIC KEY-----\n"
    "MIIBCgKCAQEAjPdGncPvwkqG3KP8+I6eBVMdBt4i4sauAYzIoTjbHA2vXE5r7p6I\n"
    "ho+AOB9hP0U65hc69C0QUdJh8tGU9NCCSVuMGdEKfveyTRMA+btjdD4NuEHqqRGm\n"
    "nXffxb0V1/lXn7ecRfIykAxbdWsYsWen7LHo3LxpzTtEFbmGTQ8zfZP02PFZlNb9\n"
    "FUmvCGFnAy1gcHdDe/rp0MtzGm1S3tofQDc1oqN3w581Fg/4iF9p1yaAoK9/PzfN\n"
    "6Q+wkYKuFqbeCg3UH5jakaIxzanLSWQbcnPumqAOkw9ShvkmeVC500OmuoF5vbYj\n"
    "dFC1B5e+624C0r51XDsahKvkKou6oOAcpwIDAQAB\n"
    "-----END RSA PUBLIC KEY-----\n";

const char kSpkiPublicPem[] =
    "-----BEGIN PUBLIC KEY-----\n"
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAjPdGncPvwkqG3KP8+I6e\n"
    "BVMdBt4i4sauAYzIoTjbHA2vXE5r7p6Iho+AOB9hP0U65hc69C0QUdJh8tGU9NCC\n"
    "SVuMGdEKfveyTRMA+btjdD4NuEHqqRGmnXffxb0V1/lXn7ecRfIykAxbdWsYsWen\n"
    "7LHo3LxpzTtEFbmGTQ8zfZP02PFZlNb9FUmvCGFnAy1gcHdDe/rp0MtzGm1S3tof\n"
    "QDc1oqN3w581Fg/4iF9p1yaAoK9/PzfN6Q+wkYKuFqbeCg3UH5jakaIxzanLSWQb\n"
    "cnPumqAOkw9ShvkmeVC500OmuoF5vbYjdFC1B5e+624C0r51XDsahKvkKou6oOAc\n"
    "pwIDAQAB\n"
    "-----END PUBLIC KEY-----\n";

const char kPrivateBlobHex[] =
    "0702000000a40000525341320008000001000100a71ce0a0ba8b2ae4ab841a3b5c75bed2026eebbe9707b5507423b6bd"
    "7981baa643d3b9507926f986520f930ea09aee73721b6449cba9cd31a291da981fd40d0adea616ae8291b00fe9cd373f"
    "7fafa08026d7695f88f80f16359fc377a3a23537401fdade526d1a73cbd0e9fa7b437770602d03676108af4915fdd694"
    "59f1d8f4937d330f4d86b915443bcd69bcdce8b1eca767b1186b755b0c9032f2459cb79f57f9d715bdc5df779da611a9"
    "ea41b80d3e7463bbf900134db2f77e0ad1198c5b4982d0f494d1f261d251102df43a17e63a453f611f38808f86889eee"
    "6b4e5caf0d1cdb38a1c88c01aec6e222de061d53059e8ef8fca3dc864ac2efc39d46f78cf5d431e0e9bc22881bb7450a"
    "a53ecca614c9b8b190cfd426ea4ed6089a286d5189b818c18d935073949f39e1e8958844cb613417657845d5506acbd3"
    "92ca7474f627c256f5724ba34312b9173e29cca65140d0da93e3ba6e8c6f5e640a698f42f18d95de2ff4b42cdec993e4"
    "485075410f80d52ca88fe30467f3473960b29cbfab494930b08cf13b63557683683df65f6050e55b518094f5db6193c3"
    "d148e989338986b3855ff1a21ec117e797f9116980c5901d2d07afd94abf8064a56593541267db0828c603e6b1494491"
    "9e5fe1c82b998b3f3fac95ddaedae423cc471796abe5295245c68b444fc2e3af9dd2005eb3bebef4c42d7b948327d982"
    "86c655bcfd18cca767267e73716f09d0f874480953567ca8636c927b67e8294badd2b2287f69be860fd2537d485eed4a"
    "56bdfb2e6b80270ffeab7b9e943c42a18f16297a2a1c58b12e3e16fca124850c31b448c59136bbe8d23c3df90008b2da"
    "651a1402448d7522248a9f42a61d1f2f048890959252cdbe6dd4c7a89c29ab7a3fe8c92adf3db9b8b5d93d4e07f0bb21"
    "b972ebc2b3d6a9c8d65a1f87868984ef138f0dd2eea5cd7b36949e86b9b6d45575b58eeb1757d30380fabdf7539ce9f5"
    "c602c9daba84bf17c669d1eb377de44adcbed282d408cf04bc9e8cf301a124a7e5e2fc55ca9e038631bb89e3328f792c"
    "ddeba0223eac1c751e053fe1ea2caad685918d4b369b6d09a299d9f44588c6bd15e283c23c227c294d1f09d7fe5b48a0"
    "ee86e35a0a27999fbcf5f6d6562e1ab005039a629b4db7607ff1522edcda83d625519c589a4ead7f0dd63155e1813894"
    "6335baeee6d772b816b42067650317ee3bb36285e3183001371e30f91de0ce223c9d6ed05378e3293e3a43faca1f82f9"
    "dfd58f03117f500e0cde01e57996c6a7be43d5375a2a0197d14d29f651901bee89a14788492b30a770a67f04bba4e89e"
    "cf3535d936d27511ca67e4bde3677705381bda29dcae1b7b04d9342cd6d7a049830bad1246bd23755e308f7342f6dfd9"
    "d2e6c9dbf623ba0b1be18c1ae1c6d8c640720ab864ca621b8420d735e6dade89fc2044158550343a03d78156fb3a2a0d"
    "76465b64725e90de65d4a821d9371414a2bc0b6d988de97436c08ec986165b3363919d2887106be3187d1472354b351b"
    "8fc87f64341be4a2e256976988d8f3541eb89144004e92f770df35d23ed2408546b078b7a111d5a7b2d9b98df95ccb1d"
    "9944b14c4969eec62413410138e0517688f93a00";

const char kPublicBlobHex[] =
    "0602000000a40000525341310008000001000100a71ce0a0ba8b2ae4ab841a3b5c75bed2026eebbe9707b5507423b6bd"
    "7981baa643d3b9507926f986520f930ea09aee73721b6449cba9cd31a291da981fd40d0adea616ae8291b00fe9cd373f"
    "7fafa08026d7695f88f80f16359fc377a3a23537401fdade526d1a73cbd0e9fa7b437770602d03676108af4915fdd694"
    "59f1d8f4937d330f4d86b915443bcd69bcdce8b1eca767b1186b755b0c9032f2459cb79f57f9d715bdc5df779da611a9"
    "ea41b80d3e7463bbf900134db2f77e0ad1198c5b4982d0f494d1f261d251102df43a17e63a453f611f38808f86889eee"
    "6b4e5caf0d1cdb38a1c88c01aec6e222de061d53059e8ef8fca3dc864ac2efc39d46f78c";

const char kMessage[] = "The quick brown fox jumps over the lazy dog";

const char kSignatureHex[] =
    "2a2441201af73981402b45362adadbb24ea69cb9c9ab61039433ad2c685a2d97fdbb5e21ae51fd7eb7ebbc2cee998b3b"
    "5c42ab459f3efb1540e564568ff104416907956aac491124de03f592e5489ea45bd639fd15e2ada294e93e87a2243ac1"
    "ca946d849f82035c09620b4be822c5378eb912eafd03d29970322c34533bb784736b9ce4d7b717085d92d471ad5eaeaf"
    "fefcfc875b0e36f7b0c2f5dcfd4319ac6b9575db269d483a78d33c881e348dd1ca544536be494df99c1a1b1e5af04fba"
    "f9c05aca64efd302beb7785c38067db297dda97790c48e6090bae21aab6d8ac82055196cf4d6cba13f73be14dd2751df"
    "c387d8d79c17a8e5ebf9631ee992de4d";

} // namespace rsafixtures

namespace rsafixtures {

std::vector<std::uint8_t> FromHex(const char* hex)
{
    std::vector<std::uint8_t> out;
    const std::string text(hex);
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

std::vector<std::uint8_t> ToBytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string PemBody(const std::string& pem)
{
    std::string body;
    std::size_t start = 0;
    while (start < pem.size()) {
        std::size_t end = pem.find('\n', start);
        if (end == std::string::npos) end = pem.size();
        const std::string line = pem.substr(start, end - start);
        if (line.rfind("-----", 0) != 0) body += line;
        start = end + 1;
    }
    return body;
}

} // namespace rsafixtures
